#pragma once
// One delivery of a composed message through the account: optional dial-up,
// the SMTP connection and dialogue, disconnection and hang-up, with a
// time-stamped log written whole to the account's log file at the end.
#include <string>
#include <vector>

#include "mail/MailAccountSettings.h"
#include "mail/MailMessage.h"
#include "platform/SecretText.h"

namespace tolv {

class SendSessionWindow;

struct SendSessionOutcome {
  bool sent = false;                  // the server accepted the message
  std::vector<std::string> log;       // every log line, with its time stamp
  std::vector<std::string> failures;  // the failure lines, without time stamps
  // Each recipient the server refused: address + ": " + the server's reply.
  std::vector<std::string> refused;
  bool interrupted = false;  // the window asked to cancel
};

// Runs a whole session; never throws. `mailer` is the X-Mailer value (the
// application's title). While a session runs, another one only brings the
// running session's window to the front and fails. With the account's login,
// `password` when given, else the keyring's, else the window asks; it is
// kept for this send only.
SendSessionOutcome RunSendSession(const MailAccountSettings& settings, const MailMessage& message,
                                  SendSessionWindow& window, const std::string& mailer, SecretText password = {});

bool SendSessionRunning();
// Brings the running session's window to the front; nothing when none runs.
void ShowRunningSession();

// date + " - " + time + " -> " + text, in the process-wide formats, now.
std::string LogLineNow(const std::string& text);

}  // namespace tolv
