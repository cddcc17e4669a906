#pragma once
// How much room the file system of a path has left.
#include <cstdint>
#include <optional>
#include <string>

namespace tolv {

struct DiskSpace {
  std::uint64_t freeBytes = 0;   // what an ordinary user may still write
  std::uint64_t totalBytes = 0;  // the file system's size
};

// Empty when the system cannot tell.
std::optional<DiskSpace> DiskSpaceOf(const std::string& path);

}  // namespace tolv
