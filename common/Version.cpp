/*
 * Answers version queries from the compiled-in TOLV_VERSION. Only a path naming the running
 * program gets it, compared by filesystem identity so another path to the same file counts too.
 */
#include "common/Version.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/SystemFolders.h"

namespace tolv {

std::string FileVersion(std::string_view file) {
  const std::string self = ProgramPath();
  if (file.empty() || self.empty()) return {};
  std::error_code ec;
  // Any error from equivalent, such as a missing file, gives the empty text.
  if (!std::filesystem::equivalent(std::filesystem::path(file), self, ec) || ec) return {};
  return std::string(std::string_view(TOLV_VERSION).substr(0, 251));
}

std::string ShortVersion(std::string_view version) {
  std::string r(version);
  while (std::count(r.begin(), r.end(), '.') > 2) r.pop_back();
  return r;
}

}  // namespace tolv
