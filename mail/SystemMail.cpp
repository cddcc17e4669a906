#include "mail/SystemMail.h"

#include <algorithm>

#include "common/Clock.h"
#include "common/Services.h"
#include "common/Win1252.h"
#include "platform/ChildProgram.h"

namespace tolv {

namespace {

constexpr const char* kLogonFailure = "Fallo en autentificacion de servidor de correo";
constexpr const char* kSendFailure = "Fallo en envio de correo";

// xdg-email's exit codes.
constexpr int kXdgFileMissing = 2;
constexpr int kXdgNoProgram = 3;

// Recipients are Windows-1252 texts; file names are the file system's own
// bytes and go as they are, or xdg-email looks for a file that does not exist.
void AddEach(std::vector<std::string>& argv, const char* option, const std::vector<std::string>& entries,
             std::size_t& budget, bool fileNames = false) {
  for (const std::string& entry : entries) {
    if (budget == 0) return;
    if (entry.find_first_not_of(' ') == std::string::npos) continue;
    argv.push_back(option);
    argv.push_back(fileNames ? entry : Win1252ToUtf8(entry));
    --budget;
  }
}

}  // namespace

std::vector<std::string> SystemMailArguments(const MailMessage& message) {
  std::vector<std::string> argv = {"xdg-email", "--utf8"};
  std::size_t recipients = kSystemMailMaxEntries;
  AddEach(argv, "--to", message.To, recipients);
  AddEach(argv, "--cc", message.CC, recipients);
  AddEach(argv, "--bcc", message.BCC, recipients);
  if (!message.Subject.empty()) {
    argv.push_back("--subject");
    argv.push_back(Win1252ToUtf8(message.Subject));
  }
  std::string body;
  for (std::size_t i = 0; i < message.Body.size(); ++i) {
    if (i > 0) body += '\n';
    body += message.Body[i];
  }
  if (!body.empty()) {
    argv.push_back("--body");
    argv.push_back(Win1252ToUtf8(body));
  }
  std::size_t files = kSystemMailMaxEntries;
  AddEach(argv, "--attach", message.Attachments, files, true);
  return argv;
}

SystemMailOutcome SystemMailOutcomeOf(bool started, int exitCode) {
  const auto failed = [](const char* text) {
    return SystemMailOutcome{SystemMailResult::Failed, std::string(kSendFailure) + ": " + text};
  };
  // No xdg-email, or no mail program behind it: the logon fails, and the user is told why.
  if (!started || exitCode == kXdgNoProgram)
    return {SystemMailResult::Failed,
            std::string(kLogonFailure) + ": No hay ning\xFAn programa de correo configurado en el escritorio"};
  if (exitCode == 0) return {SystemMailResult::Sent, {}};
  if (exitCode == kXdgFileMissing) return failed("No se encuentra archivo a enviar");
  return failed("MAPI ERROR");
}

SystemMailOutcome SendBySystemMail(const MailMessage& message) {
  ChildProgram program(SystemMailArguments(message));
  if (!program.Started()) return SystemMailOutcomeOf(false, -1);
  // The mail program may keep xdg-email waiting until its window closes.
  while (!program.Poll()) {
    SleepMilliseconds(10);
    PumpMessages();
  }
  return SystemMailOutcomeOf(true, program.ExitCode());
}

}  // namespace tolv
