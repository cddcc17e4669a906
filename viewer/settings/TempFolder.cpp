#include "viewer/settings/TempFolder.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "common/Files.h"
#include "common/Paths.h"
#include "common/SystemFolders.h"
#include "viewer/settings/AppSettings.h"

namespace tolv {

namespace {

// <base>/temp/<program name>/ beside the program, then in the settings
// folder. A base that is not known gives no candidate: a bare "temp/..."
// would land in the current folder, a "/temp/..." at the root.
std::vector<std::string> Candidates() {
  const std::string& program = Settings().programPath;
  const std::string name = StripExt(FileNameOf(program));
  std::vector<std::string> candidates;
  if (name.empty()) return candidates;
  for (const std::string& base : {FolderOf(program), WindowsDir()})
    if (!base.empty()) candidates.push_back(NormalizeDir(NormalizeDir(base) + "temp/" + name));
  return candidates;
}

// A folder left by another user, or on a read-only disk, would take no work file.
bool UsableFolder(const std::string& folder, bool create) {
  if (create) EnsureDir(folder);
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string GetTempFolder(bool create) {
  for (const std::string& candidate : Candidates())
    if (UsableFolder(candidate, create)) return candidate;
  return {};
}

std::string WorkFolder() {
  if (!Settings().tempFolder.empty()) return Settings().tempFolder;
  const std::vector<std::string> candidates = Candidates();
  return candidates.empty() ? std::string() : candidates.back();
}

bool RemoveTempFolder() {
  const std::string& folder = Settings().tempFolder;
  if (folder.empty()) return true;
  std::error_code ec;
  if (!std::filesystem::exists(folder, ec) && !ec) return true;
  return DeleteTree(folder);
}

}  // namespace tolv
