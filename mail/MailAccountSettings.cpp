/*
 * Loads and saves the mail account in an INI section. Loading resets the record to its defaults
 * and then reads each key with the field's current value as the fallback, so a missing key keeps
 * its default. Saving writes the keys in a fixed order.
 */
#include "mail/MailAccountSettings.h"

#include "common/Paths.h"
#include "platform/IniFile.h"

namespace tolv {

namespace {

constexpr std::size_t kMaxText = 255;

// Reads from one INI file and section. Each reader overwrites its field with what the file holds,
// falling back to the field's current value.
class SectionReader {
public:
  SectionReader(const std::string& path, std::string_view section) : ini_(path), section_(section) {}

  void Bool(std::string_view key, bool& value) const {
    // Booleans are stored as integers: any non-zero value reads as true, and a missing key keeps
    // the current value through the 1/0 fallback.
    value = Integer(key, value ? 1 : 0) != 0;
  }
  void Text(std::string_view key, std::string& value) const {
    // The cut comes after the read, so file values and the fallback alike are limited to 255
    // bytes.
    value = ini_.readString(section_, key, value).substr(0, kMaxText);
  }
  void Int(std::string_view key, std::int32_t& value) const { value = Integer(key, value); }

private:
  std::int32_t Integer(std::string_view key, std::int32_t fallback) const {
    return ini_.readInteger(section_, key, fallback);
  }

  IniFile ini_;
  // Only a view of the section name is kept, so the reader must not outlive the caller's string;
  // here it lives only within LoadMailSettings.
  std::string_view section_;
};

}  // namespace

MailAccountSettings DefaultMailSettings(std::string_view programFolder) {
  MailAccountSettings s;
  s.logFile = NormalizeDir(programFolder) + std::string(kDefaultLogName);
  return s;
}

void LoadMailSettings(const std::string& iniPath, std::string_view section, MailAccountSettings& s,
                      std::string_view programFolder) {
  // Resetting first makes keys absent from the file fall back to the defaults rather than to what
  // the record held before.
  s = DefaultMailSettings(programFolder);
  const SectionReader r(iniPath, section);
  r.Bool("showInterface", s.showInterface);
  r.Bool("cnxModem", s.cnxModem);
  r.Bool("endDisconnect", s.endDisconnect);
  r.Text("rasService", s.rasService);
  r.Text("hostName", s.hostName);
  r.Int("SMTPport", s.SMTPport);
  r.Text("userId", s.userId);
  r.Text("userName", s.userName);
  r.Text("userAddress", s.userAddress);
  r.Int("serverTimeOut", s.serverTimeOut);
  r.Text("logFile", s.logFile);
  r.Int("security", s.security);
  r.Text("authUser", s.authUser);
  r.Bool("attachAsPdf", s.attachAsPdf);
}

bool SaveMailSettings(const std::string& iniPath, std::string_view section, const MailAccountSettings& s) {
  IniFile ini(iniPath);
  const auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
  // A plain account keeps the file as it always was; keys already there are kept up to date.
  const auto has = [&](std::string_view key) { return ini.readString(section, key, "\x01") != "\x01"; };
  // The security keys are written only when the account uses encryption or a login, or when the
  // file already holds one of them, so a plain account's section gains no new keys.
  const bool secure = s.security != kSecurityNone || !s.authUser.empty() || has("security") || has("authUser");
  // The && chain stops at the first failed write, leaving the later keys as they were in the file.
  return ini.writeString(section, "showInterface", flag(s.showInterface)) &&
         ini.writeString(section, "cnxModem", flag(s.cnxModem)) &&
         ini.writeString(section, "endDisconnect", flag(s.endDisconnect)) &&
         ini.writeString(section, "rasService", s.rasService) &&
         ini.writeString(section, "hostName", s.hostName) &&
         ini.writeString(section, "SMTPport", std::to_string(s.SMTPport)) &&
         ini.writeString(section, "userId", s.userId) &&
         ini.writeString(section, "userName", s.userName) &&
         ini.writeString(section, "userAddress", s.userAddress) &&
         ini.writeString(section, "serverTimeOut", std::to_string(s.serverTimeOut)) &&
         (!secure || (ini.writeString(section, "security", std::to_string(s.security)) &&
                      ini.writeString(section, "authUser", s.authUser)));
}

bool SaveAttachAsPdf(const std::string& iniPath, std::string_view section, bool attachAsPdf) {
  IniFile ini(iniPath);
  // Only this key is written, so the rest of the section is left untouched.
  return ini.writeString(section, "attachAsPdf", attachAsPdf ? "1" : "0");
}

}  // namespace tolv
