#pragma once
// Handing a message to the desktop's mail program (xdg-email): the arguments
// it gets and what its exit code means for the user. The desktop reports only
// whether the mail program was started with the message, never whether the
// user sent it or threw it away.
#include <cstddef>
#include <string>
#include <vector>

#include "mail/MailMessage.h"

namespace tolv {

// At most this many recipients and attachments are handed over.
inline constexpr std::size_t kSystemMailMaxEntries = 50;

enum class SystemMailResult { Sent, Cancelled, Failed };

struct SystemMailOutcome {
  SystemMailResult result = SystemMailResult::Failed;
  std::string details;  // the error dialog's details when Failed
};

// xdg-email's command line for the message: UTF-8 texts, every value as an
// option's argument (so an address can never pass for an option or a mailto
// URI), empty entries left out, the body lines joined by LF.
std::vector<std::string> SystemMailArguments(const MailMessage& message);

// What xdg-email's exit code means; started is false when it could not run.
SystemMailOutcome SystemMailOutcomeOf(bool started, int exitCode);

// Runs xdg-email on the message, pumping messages until it ends.
SystemMailOutcome SendBySystemMail(const MailMessage& message);

}  // namespace tolv
