/*
 * Loads the family's shared INI settings for one application code into the process-wide
 * AppSettings and FormatSettings. LoadSystemSettings builds its section names by appending the
 * code and reads each format key with the current value as its default. It then passes the date,
 * time and separator texts to ApplyFormatSettings, which changes only the fields its inputs allow.
 * ReadProviderId reads its own key separately and stores the result in Settings().
 */
#include "viewer/settings/SystemSettings.h"

#include <optional>

#include "common/FormatSettings.h"
#include "common/Paths.h"
#include "common/TextFit.h"
#include "platform/IniFile.h"
#include "viewer/settings/AppSettings.h"
#include "viewer/settings/IniSettings.h"

namespace tolv {

namespace {

// The first character of the text that is not one of the letters, if any.
std::optional<char> FirstOutside(std::string_view text, std::string_view letters) {
  const auto at = text.find_first_not_of(letters);
  if (at == std::string_view::npos) return std::nullopt;
  return text[at];
}

}  // namespace

void LoadSystemSettings(std::string_view code) {
  const IniFile ini(IniPath("", kSystemIniName));
  // For code "GT" the sections are "aliasesGT", "SOUNDGT" and "SYSTEMGT".
  const std::string aliases = "aliases" + std::string(code);
  const std::string sound = "SOUND" + std::string(code);
  const std::string system = "SYSTEM" + std::string(code);
  AppSettings& s = Settings();
  FormatSettings& f = Formats();

  const std::string server = ShortText(ini.readString(aliases, "serverWinDir", ""));
  if (!server.empty()) {
    // The family writes this for its Windows programs too: only a Linux absolute
    // path is made, never a folder named after a Windows path in the current folder.
    s.serverFolder = server.starts_with('/') ? EnsureDir(server) : NormalizeDir(server);
  }
  s.errorSoundFile = ShortText(ini.readString(sound, "error", ""));
  // The current separators, as one-character strings, are the defaults, so a missing key passes
  // them back unchanged.
  const std::string decimal = ini.readString(system, "decimalSeparator", std::string(1, f.decimalSeparator));
  const std::string thousand =
      ini.readString(system, "thousandSeparator", std::string(1, f.thousandSeparator));
  const std::string time = ShortText(ini.readString(system, "timeFormat", f.longTimeFormat));
  const std::string date = ShortText(ini.readString(system, "dateFormat", f.shortDateFormat));
  ApplyFormatSettings(date, time, thousand, decimal);
  // Any nonzero savePos, or a missing key, turns placement saving on.
  s.savePlacementEnabled = ini.readInteger(system, "savePos", 1) != 0;
}

void ApplyFormatSettings(std::string_view dateFormat, std::string_view timeFormat,
                         std::string_view thousandSeparator, std::string_view decimalSeparator) {
  FormatSettings& f = Formats();
  f.currencyString.clear();
  const auto has = [&](char c) { return dateFormat.find(c) != std::string_view::npos; };
  // The check is case-sensitive: "DD/MM/YYYY" is not taken as the short date format, though its
  // '/' still becomes the date separator.
  if (has('d') && has('m') && has('y')) f.shortDateFormat = dateFormat;
  // For "dd.mm.yyyy" the separator is '.'; a format made only of letters keeps the old separator.
  if (const auto sep = FirstOutside(dateFormat, "DMYdmy")) f.dateSeparator = *sep;
  f.longTimeFormat = timeFormat;
  if (const auto sep = FirstOutside(timeFormat, "HNShns")) f.timeSeparator = *sep;
  if (!thousandSeparator.empty()) f.thousandSeparator = thousandSeparator.front();
  if (!decimalSeparator.empty()) f.decimalSeparator = decimalSeparator.front();
}

int ReadProviderId() {
  Settings().providerId = ReadIniInteger("", kSystemIniName, "setup", 0, "reportViewprvid");
  return Settings().providerId;
}

}  // namespace tolv
