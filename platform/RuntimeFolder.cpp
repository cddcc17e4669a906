/*
 * Finds a folder for runtime files that only this user can reach: XDG_RUNTIME_DIR when it passes
 * IsPrivateFolder, otherwise a per-uid folder under the temporary directory, created when missing.
 */
#include "platform/RuntimeFolder.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace tolv {

bool IsPrivateFolder(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a link fails S_ISDIR; the 077 mask demands no group or other
  // bits.
  return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

std::string PrivateRuntimeFolder() {
  const char* runtime = ::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/' && IsPrivateFolder(runtime)) return runtime;
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) temp = "/tmp";
  const std::string folder = (temp / ("tolv-" + std::to_string(::geteuid()))).native();
  ::mkdir(folder.c_str(), 0700);  // an existing one is checked like a new one
  return IsPrivateFolder(folder) ? folder : std::string();
}

void EnsureRuntimeFolderVariable() {
  const char* runtime = ::getenv("XDG_RUNTIME_DIR");
  // A set, non-empty value is kept, private or not.
  if (runtime != nullptr && runtime[0] != '\0') return;
  const std::string folder = PrivateRuntimeFolder();
  if (!folder.empty()) ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

}  // namespace tolv
