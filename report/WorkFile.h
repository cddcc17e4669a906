#pragma once
// The store of laid-out pages: a file of fixed-size WorkRecords sorted by page
// number, written once by layout. Readers (WorkReader) each keep a position of
// their own, so the screen, printing and export never move one another.
// Writes are block-buffered.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/PageFonts.h"
#include "report/ReportRecord.h"

namespace tolv {

class WorkFile {
 public:
  WorkFile() = default;
  ~WorkFile();
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  // Closes and deletes any previous work file, then creates (or truncates) the
  // one for this source: tempFolder + the source's name without folder and
  // extension + ".$$$". The folder is created when missing. False on any
  // failure, with what could not be made and why in Error().
  bool Create(std::string_view sourceName, std::string_view tempFolder);
  const std::string& Error() const { return error_; }
  // Writes what is pending and closes; true when nothing failed, and when
  // nothing was open. The file stays on disk until the next Create.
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

  // Records stored plus records pending.
  std::int64_t Count() const { return count_; }
  // The font each page starts with, noted as the records were written.
  const PageFonts& Fonts() const { return fonts_; }
  // Changes whenever the file is created or closed, so a reader knows that
  // what it buffered is gone.
  std::uint64_t Generation() const { return generation_; }

  // Reads up to `n` records from index `first` into `out`; answers how many.
  // Throws std::system_error on a read error.
  std::size_t ReadBlock(std::int64_t first, WorkRecord* out, std::size_t n);
  // Reads record i (0 <= i < Count()); throws std::system_error on failure.
  void ReadAt(std::int64_t i, WorkRecord& out) const;
  // The page of the last record stored (what survives a failed write), or
  // `none` when the file holds none or it cannot be read.
  std::int32_t LastPage(std::int32_t none) const;

 private:
  void Reset();

  int fd_ = -1;
  std::string name_;
  std::string error_;  // why the last Create failed
  std::int64_t count_ = 0;  // records stored plus records pending
  std::vector<WorkRecord> pending_;  // appended, not yet stored
  PageFonts fonts_;
  std::uint64_t generation_ = 0;
};

// A position of its own in a work file, with a block cache for sequential
// reads. The file must outlive the reader.
class WorkReader {
 public:
  explicit WorkReader(WorkFile& file) : file_(file), generation_(file.Generation()) {}

  WorkFile& File() const { return file_; }

  // Positions at the first record of page p (1-based) and answers the new
  // current page. With p outside 1..pageCount, or an empty file, nothing
  // moves and currentPage comes back. Throws std::system_error on a read error.
  std::int32_t SeekPage(std::int32_t p, std::int32_t pageCount, std::int32_t currentPage);

  // Sequential access. Index() is the record the next Read returns.
  void Rewind() { SeekIndex(0); }
  // False at the end; throws std::system_error on a read error.
  bool Read(WorkRecord& out);
  bool AtEnd() const { return index_ >= file_.Count(); }
  std::int64_t Index() const { return index_; }
  void SeekIndex(std::int64_t index);

 private:
  // Reads record i, from the cache when it holds it.
  void ReadAt(std::int64_t i, WorkRecord& out);
  // Drops the cache when the file was created anew since it was filled.
  void Follow();

  WorkFile& file_;
  std::uint64_t generation_;
  std::int64_t index_ = 0;
  std::vector<WorkRecord> cache_;  // records cacheFirst_ ..
  std::int64_t cacheFirst_ = 0;
};

}  // namespace tolv
