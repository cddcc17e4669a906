#pragma once
// Keeps a layout from filling the disk of its work file: a small hostile
// report can ask for gigabytes of work records. Every few megabytes written it
// looks at the free space, and trips once that falls below the reserve.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/DiskSpace.h"

namespace tolv {

class WorkFile;

// The free space and size of the work file's disk; empty when unknown.
using DiskSpaceProbe = std::function<std::optional<DiskSpace>()>;

// 5 % of the file system or 1 GiB, whichever is smaller.
std::uint64_t DiskReserve(std::uint64_t totalBytes);

class DiskGuard {
public:
  // Asks the probe, or the system about the work file's folder when it is empty.
  DiskGuard(const WorkFile& work, DiskSpaceProbe probe);

  // False once the disk is below its reserve; cheap between checks.
  bool Allows(std::int64_t recordsWritten);
  // For the message when it tripped: "Espacio en disco insuficiente ...".
  std::string Reason(std::int32_t page) const;

private:
  std::string folder_;
  DiskSpaceProbe probe_;
  std::int64_t nextCheck_;
  DiskSpace last_{};
};

}  // namespace tolv
