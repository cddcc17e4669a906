/*
 * Asks statvfs about the path's file system and turns its block counts into bytes by the fragment
 * size; any failure gives empty.
 */
#include "platform/DiskSpace.h"

#include <sys/statvfs.h>

namespace tolv {

std::optional<DiskSpace> DiskSpaceOf(const std::string& path) {
  struct statvfs fs {};
  if (::statvfs(path.c_str(), &fs) != 0) return std::nullopt;
  return DiskSpace{static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize,
                   static_cast<std::uint64_t>(fs.f_blocks) * fs.f_frsize};
}

}  // namespace tolv
