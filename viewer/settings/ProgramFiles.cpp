#include "viewer/settings/ProgramFiles.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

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
  const std::string besideProgram = StripExt(programPath) + ".html";
  // An installed program (<prefix>/bin) finds its page among the
  // documentation, <prefix>/share/doc/<name>/, when none is beside it.
  namespace fs = std::filesystem;
  const fs::path program{std::string(programPath)};
  const std::string page = program.stem().native() + ".html";
  const fs::path installed =
      program.parent_path().parent_path() / "share/doc" / program.stem() / page;
  std::error_code ec;
  if (!fs::exists(besideProgram, ec) && fs::exists(installed, ec)) return installed.native();
  return besideProgram;
}

}  // namespace tolv
