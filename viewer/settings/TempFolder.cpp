#include "viewer/settings/TempFolder.h"

#include <filesystem>
#include <system_error>

#include "common/Files.h"
#include "common/Paths.h"
#include "common/SystemFolders.h"
#include "viewer/settings/AppSettings.h"

namespace tolv {

namespace {

// Empty when there is no base folder: a bare "temp/..." would land in the
// current folder, a "/temp/..." at the root.
std::string ExistingFolder(const std::string& base, const std::string& name, bool create) {
  if (base.empty()) return {};
  const std::string candidate = NormalizeDir(NormalizeDir(base) + "temp/" + name);
  if (create) EnsureDir(candidate);
  std::error_code ec;
  return std::filesystem::is_directory(candidate, ec) ? candidate : std::string();
}

}  // namespace

std::string GetTempFolder(bool create) {
  const std::string& program = Settings().programPath;
  const std::string name = StripExt(FileNameOf(program));
  if (name.empty()) return {};
  std::string folder = ExistingFolder(FolderOf(program), name, create);
  if (folder.empty()) folder = ExistingFolder(WindowsDir(), name, create);
  return folder;
}

bool RemoveTempFolder() {
  const std::string& folder = Settings().tempFolder;
  if (folder.empty()) return true;
  std::error_code ec;
  if (!std::filesystem::exists(folder, ec) && !ec) return true;
  return DeleteTree(folder);
}

}  // namespace tolv
