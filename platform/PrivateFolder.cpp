/*
 * Makes a uniquely named folder with mkdtemp, which creates it mode 0700, and removes it
 * recursively on destruction.
 */
#include "platform/PrivateFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace tolv {

PrivateFolder::PrivateFolder(const std::string& prefix) {
  std::error_code ec;
  const auto tmp = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  std::string name = (tmp / (prefix + "XXXXXX")).native();
  // mkdtemp rewrites the XXXXXX in place, so name then holds the real path.
  if (::mkdtemp(name.data()) != nullptr) path_ = name + "/";
}

PrivateFolder::~PrivateFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace tolv
