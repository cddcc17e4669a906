/*
 * Resets the one process-wide AppSettings value from the program's path, takes the log viewer from
 * its own settings file and sets the shared time and date formats.
 */
#include "viewer/settings/AppSettings.h"

#include <utility>

#include "common/FormatSettings.h"
#include "platform/IniFile.h"
#include "viewer/settings/ProgramFiles.h"
#include "viewer/settings/TempFolder.h"

namespace tolv {

AppSettings& Settings() {
  static AppSettings settings;
  return settings;
}

void InitSettings(std::string_view programPath) {
  AppSettings& s = Settings();
  // Every field goes back to its default first, so calling this again drops any values set
  // earlier.
  s = AppSettings{};
  s.programPath = programPath;
  s.programIniFile = ProgramSettingsFile(programPath, ".ini");
  s.formPlacementFile = ProgramSettingsFile(programPath, ".caf");
  s.helpFile = ProgramHelpFile(programPath);
  s.tempFolder = GetTempFolder(true);
  // An empty value would leave the log with no viewer at all.
  if (std::string docView = IniFile(s.programIniFile).readString("general", "docView", {}); !docView.empty())
    s.docView = std::move(docView);
  Formats().longTimeFormat = "hh:nn:ss";
  Formats().shortDateFormat = "dd/mm/yyyy";
}

}  // namespace tolv
