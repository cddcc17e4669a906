#pragma once
// Lays the records of a report out into pages by height and writes them, tagged
// with their page numbers, to the work file.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "report/DiskGuard.h"

namespace tolv {

class ReportSource;
class WorkFile;

struct PaginationInput {
  PaginationInput() = default;
  PaginationInput(std::int64_t page, std::int64_t line, DiskSpaceProbe disk = {})
      : pageHeight(page), lineHeight(line), diskSpace(std::move(disk)) {}

  std::int64_t pageHeight = 0;  // pixels: the page image at the current zoom
  std::int64_t lineHeight = 0;  // pixels
  DiskSpaceProbe diskSpace;     // empty: the system is asked about the work file's disk
  // Told of each page as soon as all its records are in the work file, with
  // the pages done so far; answering false stops the layout (Cancelled). Set,
  // the progress window closes once page 1 is done: the owner shows the rest.
  std::function<bool(std::int32_t pagesDone)> pageDone;
};

enum class PaginationStatus {
  Completed,
  Cancelled,    // by the user; the pages begun stay
  ReadFailed,   // the source could not be read on; the pages done stay
  WriteFailed,  // the work file refused a record, or its disk is nearly full; the pages stored stay
};

struct PaginationResult {
  std::int32_t pageCount = 0;  // pages laid out (0 when none was begun)
  PaginationStatus status = PaginationStatus::Completed;
  std::string errorText;  // the system's text for ReadFailed and WriteFailed
};

// Reads the source from its current record (after the head) to the end, with
// the progress window open ("Recuperando Informe ..."), and appends to the
// freshly created work file (written through, so every reader sees it whole). After a write failure
// the page count covers only the pages whose records reached the file. The
// layout stops, as a write failure that says why, before the work file's disk
// falls below its reserve (DiskGuard).
PaginationResult Paginate(ReportSource& source, WorkFile& work, const PaginationInput& input);

}  // namespace tolv
