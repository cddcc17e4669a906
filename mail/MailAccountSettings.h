#pragma once
// The one mail account of the system's own SMTP path, and its storage in a
// section of the family's settings file (tolvsys.ini, "sendMail").
#include <cstdint>
#include <string>
#include <string_view>

namespace tolv {

inline constexpr std::string_view kMailSection = "sendMail";
inline constexpr std::string_view kDefaultLogName = "sendMail.log";

struct MailAccountSettings {
  bool showInterface = true;
  bool cnxModem = true;
  bool endDisconnect = true;
  std::string rasService;
  std::string hostName;
  std::int32_t SMTPport = 25;
  std::string userId;            // argument of "HELO "
  std::string userName;
  std::string userAddress;
  std::int32_t serverTimeOut = 60000;  // milliseconds; 0: no time-out
  std::string logFile;
  // Beyond the plain dialogue: 0 none (HELO as ever), 1 STARTTLS, 2 TLS from the first byte.
  std::int32_t security = 0;
  std::string authUser;  // empty: no login
  // The report goes as a PDF of its pages instead of its source file.
  bool attachAsPdf = false;
};

enum MailSecurity : std::int32_t { kSecurityNone = 0, kSecurityStartTls = 1, kSecurityTls = 2 };

// The record with every default; the log file is "sendMail.log" in programFolder.
MailAccountSettings DefaultMailSettings(std::string_view programFolder);

// Reads the section of the INI file at iniPath over the defaults, with the
// platform's private-profile rules; strings are cut to 255 bytes.
void LoadMailSettings(const std::string& iniPath, std::string_view section, MailAccountSettings& settings,
                      std::string_view programFolder);
// Writes every key but "logFile", which is only ever read; stops at the
// first write that fails and answers false then.
bool SaveMailSettings(const std::string& iniPath, std::string_view section, const MailAccountSettings& settings);
// The compose dialog keeps this choice as soon as it changes, apart from the account.
bool SaveAttachAsPdf(const std::string& iniPath, std::string_view section, bool attachAsPdf);

}  // namespace tolv
