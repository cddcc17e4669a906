/*
 * Stops a layout before its work file fills the disk. DiskReserve sets the free space to keep: a
 * twentieth of the file system, never more than 1 GiB. Allows asks the probe only after each
 * stretch of kCheckRecords records and says no once free space is under the reserve. Reason builds
 * the message from the folder and the last space seen.
 */
#include "report/DiskGuard.h"

#include <algorithm>

#include "common/Paths.h"
#include "report/WorkFile.h"

namespace tolv {

namespace {

constexpr std::uint64_t kMaxReserve = 1ull << 30;
// Records between two looks at the disk: 16 MiB of work file.
constexpr std::int64_t kCheckRecords = (16 << 20) / static_cast<std::int64_t>(sizeof(WorkRecord));

std::string Megabytes(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

}  // namespace

// For example, a 10 GiB disk keeps 512 MiB, while a 100 GiB disk would need 5 GiB and is capped at
// 1 GiB.
std::uint64_t DiskReserve(std::uint64_t totalBytes) { return std::min(totalBytes / 20, kMaxReserve); }

DiskGuard::DiskGuard(const WorkFile& work, DiskSpaceProbe probe)
    : folder_(FolderOf(work.Name())), probe_(std::move(probe)), nextCheck_(kCheckRecords) {
  // An empty folder means the current one, so the probe always has a path to ask about.
  if (!probe_) probe_ = [folder = folder_.empty() ? std::string(".") : folder_] { return DiskSpaceOf(folder); };
}

bool DiskGuard::Allows(std::int64_t recordsWritten) {
  // nextCheck_ starts at kCheckRecords, so the first look at the disk comes only after that many
  // records.
  if (recordsWritten < nextCheck_) return true;
  nextCheck_ = recordsWritten + kCheckRecords;
  const std::optional<DiskSpace> space = probe_();
  // When space cannot be found out, the layout goes on rather than stopping without cause.
  if (!space) return true;
  // Kept for Reason, which reports the figure of the look that tripped.
  last_ = *space;
  return space->freeBytes >= DiskReserve(space->totalBytes);
}

std::string DiskGuard::Reason(std::int32_t page) const {
  // Megabytes truncates: 1.9 MiB free reads as "1 MB".
  return "Espacio en disco insuficiente en " + folder_ + " (quedan " + Megabytes(last_.freeBytes) +
         " libres): la paginaci\xF3n se ha detenido en la p\xE1gina " + std::to_string(page);
}

}  // namespace tolv
