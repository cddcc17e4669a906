#pragma once
// The store of laid-out pages: a file of fixed-size WorkRecords sorted by page
// number, written once by layout and read by the screen, printing and export.
// Writes and sequential reads are block-buffered; finding a page reads single
// records only (binary search).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/ReportRecord.h"

namespace tolv {

class WorkFile {
 public:
  WorkFile() = default;
  ~WorkFile();
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  // Closes any previous work file, then creates (or truncates) the one for
  // this source: tempFolder + the source's name without folder and extension
  // + ".$$$". The folder is created when missing. False on any failure, silently.
  bool Create(std::string_view sourceName, std::string_view tempFolder);
  // Writes what is pending and closes; true when nothing failed, and when
  // nothing was open.
  bool Close();
  bool IsOpen() const { return fd_ >= 0; }
  // Full path of the work file; empty when none.
  const std::string& Name() const { return name_; }

  // Appends one record. Throws std::system_error when the system refuses the
  // bytes (disk full, file too large); the records stored before stay, Count()
  // says how many, and the file holds whole records only.
  void Write(std::int32_t page, const ReportRecord& record);
  // Stores what is buffered; throws like Write.
  void Flush();

  // Positions at the first record of page p (1-based) and answers the new
  // current page: the page of the record found. With p outside 1..pageCount,
  // or a file of at most one record, nothing moves and currentPage comes back.
  // Throws std::system_error on a read error.
  std::int32_t SeekPage(std::int32_t p, std::int32_t pageCount, std::int32_t currentPage);

  // Sequential access. Index() is the record the next Read returns.
  void Rewind() { SeekIndex(0); }
  // False at the end; throws std::system_error on a read error.
  bool Read(WorkRecord& out);
  bool AtEnd() const { return index_ >= count_; }
  std::int64_t Index() const { return index_; }
  std::int64_t Count() const { return count_; }
  void SeekIndex(std::int64_t index);

  // Restores the record index on every way out of a walk over the whole file,
  // so the page on screen stays positioned.
  class KeepPosition {
   public:
    explicit KeepPosition(WorkFile& file) : file_(file), index_(file.Index()) {}
    ~KeepPosition() { file_.SeekIndex(index_); }
    KeepPosition(const KeepPosition&) = delete;
    KeepPosition& operator=(const KeepPosition&) = delete;

   private:
    WorkFile& file_;
    std::int64_t index_;
  };

 private:
  // Reads record i into out by its offset, without touching the read buffer.
  void ReadAt(std::int64_t i, WorkRecord& out) const;
  void Reset();

  int fd_ = -1;
  std::string name_;
  std::int64_t count_ = 0;  // records stored plus records pending
  std::int64_t index_ = 0;
  std::vector<WorkRecord> pending_;  // appended, not yet stored
  std::vector<WorkRecord> cache_;    // records readAt cacheFirst_ ..
  std::int64_t cacheFirst_ = 0;
};

}  // namespace tolv
