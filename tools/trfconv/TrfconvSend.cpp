#include "tools/trfconv/TrfconvSend.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/Files.h"
#include "common/Paths.h"
#include "common/SystemFolders.h"
#include "common/Tokens.h"
#include "common/Win1252.h"
#include "mail/MailAccountSettings.h"
#include "mail/MailPassword.h"
#include "mail/SendSession.h"
#include "mail/SendSessionWindow.h"
#include "tools/trfconv/ConsoleServices.h"
#include "tools/trfconv/TrfconvCommands.h"
#include "tools/trfconv/TrfconvOptions.h"
#include "viewer/settings/ApplicationTitle.h"
#include "viewer/settings/IniSettings.h"
#include "viewer/settings/ProgramFiles.h"
#include "viewer/settings/SystemSettings.h"

namespace tolv {

namespace {

constexpr std::size_t kMaxSubject = 255;

// The lines of a text file; UTF-8 text becomes Windows-1252, anything else is
// taken as Windows-1252 already.
bool ReadBody(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string text((std::istreambuf_iterator<char>(in)), {});
  if (auto ansi = Utf8ToWin1252(text)) text = std::move(*ansi);
  lines.clear();
  std::size_t at = 0;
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

}  // namespace

int RunTrfconvSend(const TrfconvOptions& o, std::FILE* err) {
  std::error_code ec;
  if (FileSizeOf(o.file) < 0 || std::filesystem::is_directory(o.file, ec)) {
    std::fprintf(err, "trfconv: no existe el archivo: %s\n", o.file.c_str());
    return kExitFailed;
  }
  MailMessage message;
  SplitToList(message.To, o.to, ';');
  SplitToList(message.CC, o.cc, ';');
  SplitToList(message.BCC, o.bcc, ';');
  message.Subject = o.subject.substr(0, kMaxSubject);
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
  if (refusal.empty() && !account.authUser.empty()) refusal = PasswordForSend(account, o.passwordFile, password);
  if (!refusal.empty()) {
    std::fprintf(err, "trfconv: %s\n", ConsoleText(refusal).c_str());
    return kExitFailed;
  }
  RecordingSessionWindow window;
  const std::string mailer =
      GetApplicationTitle(static_cast<std::uint8_t>(ReadProviderId()), kViewerApplicationCode);
  const SendSessionOutcome outcome = RunSendSession(account, message, window, mailer);
  if (outcome.sent) return kExitOk;
  for (const std::string& line : outcome.failures) std::fprintf(err, "trfconv: %s\n", ConsoleText(line).c_str());
  if (outcome.failures.empty()) std::fprintf(err, "trfconv: el mensaje no se envió\n");
  return kExitFailed;
}

}  // namespace tolv
