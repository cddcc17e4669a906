/*
 * Carries out trfconv send: it refuses unusable attachment and body files, builds a MailMessage
 * from the options, loads the mail account from the system ini, gets the password and, when a
 * report is given, attaches it as PDF. Each problem up to that point is printed to err as a
 * "trfconv:" line and ends the run with kExitFailed. The send session then decides between
 * kExitOk, kExitPartial and kExitFailed, and a caught signal reaches it through
 * InterruptibleWindow.
 */
#include "tools/trfconv/TrfconvSend.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/Paths.h"
#include "common/SystemFolders.h"
#include "common/Win1252.h"
#include "mail/AddressList.h"
#include "mail/MailAccountSettings.h"
#include "mail/MailPassword.h"
#include "mail/PdfAttachment.h"
#include "mail/SendSession.h"
#include "mail/SendSessionWindow.h"
#include "platform/InputFile.h"
#include "tools/trfconv/ConsoleServices.h"
#include "tools/trfconv/Interruption.h"
#include "tools/trfconv/TrfconvCommands.h"
#include "tools/trfconv/TrfconvOptions.h"
#include "viewer/settings/ApplicationTitle.h"
#include "viewer/settings/IniSettings.h"
#include "viewer/settings/ProgramFiles.h"
#include "viewer/settings/SystemSettings.h"

namespace tolv {

namespace {

constexpr std::size_t kMaxSubject = 255;

// The lines of a text file as UTF-8: UTF-8 text stays, anything else is
// read as Windows-1252.
bool ReadBody(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // Utf8ToWin1252 serves as the UTF-8 test: text it cannot convert is taken as Windows-1252 and
  // converted to UTF-8.
  if (!Utf8ToWin1252(text)) text = Win1252ToUtf8(text);
  lines.clear();
  std::size_t at = 0;
  // Splits at '\n' and drops one trailing '\r' per line: "a\r\nb\n" gives "a" and "b", the last
  // line end adds no empty line, and an empty file gives no lines.
  while (at < text.size()) {
    auto end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(std::move(line));
    at = end + 1;
  }
  return true;
}

// The session stops at Ctrl-C or SIGTERM, so its log still tells what happened.
class InterruptibleWindow : public RecordingSessionWindow {
public:
  // The signal flag stays set once raised, so every later poll by the session sees the cancel,
  // unlike Interruption::cancelRequested, which answers once.
  bool CancelRequested() const override { return InterruptSignal() != 0; }
};

// Anything but a regular file is refused before it could be waited on or read for ever.
bool Refused(const std::string& path, const char* missingText, std::FILE* err) {
  // No refusal means the file is acceptable; a missing file is reported with the caller's text,
  // any other refusal with its own message and reason.
  const auto refusal = RefuseInputFile(path);
  if (!refusal) return false;
  if (refusal->missing) std::fprintf(err, "trfconv: %s: %s\n", missingText, ConsoleText(path).c_str());
  else std::fprintf(err, "trfconv: %s: %s\n", ConsoleText(refusal->message).c_str(), ConsoleText(refusal->reason).c_str());
  return true;
}

}  // namespace

int RunTrfconvSend(const TrfconvOptions& o, std::FILE* err, ReportDocument* report) {
  // Both files are checked before any settings are loaded or any connection is made.
  if (Refused(o.file, "no existe el archivo", err)) return kExitFailed;
  if (!o.bodyFile.empty() && Refused(o.bodyFile, "no se puede leer el texto del mensaje", err)) return kExitFailed;
  std::error_code ec;
  MailMessage message;
  message.To = AddressEntries(o.to);
  message.CC = AddressEntries(o.cc);
  message.BCC = AddressEntries(o.bcc);
  message.Subject = Utf8Prefix(o.subject, kMaxSubject);
  message.Attachments.push_back(std::filesystem::absolute(o.file, ec).string());
  if (!o.bodyFile.empty() && !ReadBody(o.bodyFile, message.Body)) {
    std::fprintf(err, "trfconv: no se puede leer el texto del mensaje: %s\n", o.bodyFile.c_str());
    return kExitFailed;
  }

  LoadSystemSettings(kViewerCode);
  // The default log goes where the program keeps its own files.
  const std::string programFolder = FolderOf(ProgramSettingsFile(ProgramPath(), ".ini"));
  MailAccountSettings account;
  LoadMailSettings(IniPath("", kSystemIniName), kMailSection, account, programFolder);
  // Refused before anything is dialled or connected.
  std::string refusal = SecurityRefusal(account);
  SecretText password;
  // The password is only sought when the security check passed and the account names a user;
  // PasswordForSend fills it or returns a refusal text.
  if (refusal.empty() && !account.authUser.empty()) refusal = PasswordForSend(account, o.passwordFile, password);
  if (!refusal.empty()) {
    std::fprintf(err, "trfconv: %s\n", ConsoleText(refusal).c_str());
    return kExitFailed;
  }
  PdfAttachment pdf;
  // With a report, the PDF is attached before the session starts, and a failed attach stops the
  // run.
  if (report != nullptr) {
    const Outcome attached = pdf.Attach(*report, message);
    ShowOutcome(attached);
    if (!attached.ok()) return kExitFailed;
  }
  InterruptibleWindow window;
  const std::string mailer =
      GetApplicationTitle(static_cast<std::uint8_t>(ReadProviderId()), kViewerApplicationCode);
  // The password is moved into the session, so this function keeps no copy of it.
  const SendSessionOutcome outcome = RunSendSession(account, message, window, mailer, std::move(password));
  if (outcome.sent) {
    for (const std::string& r : outcome.refused)
      std::fprintf(err, "trfconv: Destinatario rechazado: %s\n", ConsoleText(r).c_str());
    // Sent, but with recipients refused: each is printed, and the exit is kExitPartial (3) instead
    // of kExitOk.
    return outcome.refused.empty() ? kExitOk : kExitPartial;
  }
  for (const std::string& line : outcome.failures) std::fprintf(err, "trfconv: %s\n", ConsoleText(line).c_str());
  // A failed session with no failure lines still prints one message, so a failed send always
  // leaves a line on err.
  if (outcome.failures.empty()) std::fprintf(err, "trfconv: el mensaje no se envió\n");
  return kExitFailed;
}

}  // namespace tolv
