#pragma once
// The program's process-wide settings values, computed once at start-up from
// the program's own path and then filled from the family's settings file.
#include <string>
#include <string_view>

namespace tolv {

struct AppSettings {
  std::string programPath;
  std::string programIniFile;     // the program's own settings
  std::string formPlacementFile;  // window placements
  std::string helpFile;
  std::string tempFolder;         // ends in '/', or empty when none could be made
  std::string serverFolder;       // aliases "serverWinDir"; nothing in the viewer reads it
  std::string errorSoundFile;     // played by the error dialogs; empty: the plain beep
  bool savePlacementEnabled = true;
  int providerId = 0;
  std::string applicationTitle = "Zuzed de Informes Vivi";
  // Shows a failed send's log: "docView" of section "general" of the
  // program's own settings, else the desktop's program for the file.
  std::string docView = "xdg-open";
};

// The one value the whole process reads.
AppSettings& Settings();

// Start-up: every value back to its start, the files and the temporary folder
// computed for the program at programPath, the log viewer read from the
// program's settings, and the default date and time formats. The program passes ProgramPath(); tests pass a path of their own.
void InitSettings(std::string_view programPath);

}  // namespace tolv
