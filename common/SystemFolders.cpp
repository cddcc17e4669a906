/*
 * Finds the family's settings folder from the XDG base-directory variables, and the running
 * program's path from the process's /proc link. Each gives an empty string when it cannot be
 * found.
 */
#include "common/SystemFolders.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "common/Paths.h"

namespace tolv {

namespace {

// The base-directory rules ignore a variable that is unset, empty or relative.
std::string AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

}  // namespace

std::string WindowsDir() {
  std::string base = AbsoluteVariable("XDG_CONFIG_HOME");
  if (base.empty()) {
    const std::string home = AbsoluteVariable("HOME");
    if (home.empty()) return {};
    // With XDG_CONFIG_HOME unset and HOME=/home/u, the folder is /home/u/.config/tolv/.
    base = NormalizeDir(home) + ".config";
  }
  return NormalizeDir(NormalizeDir(base) + "tolv");
}

std::string ProgramPath() {
  std::error_code ec;
  // The error_code overload does not throw; any failure, such as a system without /proc, gives the
  // empty path.
  const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : path.native();
}

}  // namespace tolv
