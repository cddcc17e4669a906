#pragma once
// Reads a report file record by record. Reading is block-buffered, so a
// record costs no system call of its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/ReportRecord.h"

namespace tolv {

class ReportSource {
 public:
  ReportSource() = default;
  ~ReportSource();
  ReportSource(const ReportSource&) = delete;
  ReportSource& operator=(const ReportSource&) = delete;

  // Opens the file and reads its first record to tell a report (I 1) from
  // plain text; the next Read returns the second record. An empty file opens
  // and is not a report. Any failure answers false with the reason in Error().
  bool Open(std::string_view name);
  const std::string& Error() const { return error_; }
  bool IsReport() const { return isReport_; }
  bool IsOpen() const { return fd_ >= 0; }
  // The name given to the last Open; it stays after Close.
  const std::string& Name() const { return name_; }

  // Reads the next record into a zero-filled `out` and answers the file bytes
  // it consumed (11 + N; fewer at the end of the file, 0 there). The text never
  // claims more characters than the file held for it. Throws std::system_error
  // on a read error.
  std::size_t Read(ReportRecord& out);
  // The file ended inside the last record read: its missing bytes came back zero.
  bool EndedMidRecord() const { return endedMidRecord_; }
  // True at the end of the file; false also when the test itself fails.
  bool AtEnd();
  // File size in bytes; 0 when it cannot be determined.
  std::uint64_t Size() const;
  // True when nothing failed; false when a name is set but no file is open.
  bool Close();

 private:
  // Copies up to n bytes; fewer only at the end of the file.
  std::size_t Take(unsigned char* to, std::size_t n);
  bool Refill();
  void Reset();

  int fd_ = -1;
  bool isReport_ = false;
  bool endedMidRecord_ = false;
  std::string name_;
  std::string error_;
  std::vector<unsigned char> buffer_;
  std::size_t begin_ = 0;  // next unread byte of buffer_
  std::size_t end_ = 0;    // bytes held in buffer_
};

// True when the name is not empty and names an existing file.
bool ReportFileExists(std::string_view name);

}  // namespace tolv
