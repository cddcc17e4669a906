#include "viewer/settings/ProgramFiles.h"

#include <unistd.h>

#include "common/Paths.h"
#include "common/SystemFolders.h"

namespace tolv {

namespace {

bool WritableFolder(const std::string& folder) {
  return !folder.empty() && ::access(folder.c_str(), W_OK) == 0;
}

}  // namespace

std::string ProgramSettingsFile(std::string_view programPath, std::string_view extension) {
  const std::string besideProgram = StripExt(programPath) + std::string(extension);
  if (WritableFolder(FolderOf(programPath))) return besideProgram;
  const std::string settingsFolder = WindowsDir();
  // Without a settings folder the file stays beside the program: it still reads.
  if (settingsFolder.empty()) return besideProgram;
  return EnsureDir(settingsFolder) + FileNameOf(besideProgram);
}

std::string ProgramHelpFile(std::string_view programPath) {
  return StripExt(programPath) + ".html";
}

}  // namespace tolv
