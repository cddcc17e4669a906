/*
 * Reads a report file through a 64 KiB buffer. Take copies bytes and refills the buffer on demand.
 * Read decodes an 11-byte head and a length-prefixed data part into a ReportRecord. Open resets
 * all state, opens a regular file and reads the first record to tell a report from plain text.
 * Close releases the descriptor and the buffer but keeps the name.
 */
#include "report/ReportSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/Services.h"
#include "common/SystemError.h"
#include "platform/InputFile.h"

namespace tolv {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// The head holds the kind, the subtype, p2..p9 and the count of data bytes that follow.
constexpr std::size_t kHeadSize = 11;

}  // namespace

ReportSource::~ReportSource() {
  if (fd_ >= 0) ::close(fd_);
}

// The error text is not reset here; Open clears it itself.
void ReportSource::Reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  isReport_ = false;
  endedMidRecord_ = false;
  name_.clear();
  begin_ = end_ = 0;
}

bool ReportSource::Open(std::string_view name) {
  Reset();
  error_.clear();
  // An empty name fails with an empty Error().
  if (name.empty()) return false;
  name_ = std::string(name);
  const auto failWith = [this](const std::string& why) {
    error_ = why;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return false;
  };
  const auto fail = [&failWith](int error) {
    return failWith(error == EACCES ? "no tiene permiso de lectura" : SystemErrorText(error));
  };
  std::string kind;
  fd_ = OpenRegularFile(name_, kind);
  // A non-empty `kind` is reported as it stands; otherwise errno's text is used.
  if (fd_ < 0) return kind.empty() ? fail(errno) : failWith(kind);
  buffer_.resize(kBufferSize);
  // An empty file skips the first read and stays not a report.
  if (Size() > 0) {
    try {
      ReportRecord first;
      Read(first);
      isReport_ =
          first.is(RecordKind::Head) && first.subtypeAs<HeadSubtype>() == HeadSubtype::Report;
    } catch (const std::system_error& e) {
      return fail(e.code().value());
    }
  }
  return true;
}

bool ReportSource::Refill() {
  if (fd_ < 0) throw std::system_error(EBADF, std::generic_category(), "read");
  begin_ = end_ = 0;
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    // A read of 0 bytes means end of file, and Refill answers false; an interrupted read is
    // retried.
    if (got >= 0) {
      end_ = static_cast<std::size_t>(got);
      return got > 0;
    }
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "read");
  }
}

std::size_t ReportSource::Take(unsigned char* to, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    // Take returns fewer than n bytes only when a refill finds nothing left.
    if (begin_ == end_ && !Refill()) break;
    const std::size_t part = std::min(n - done, end_ - begin_);
    std::memcpy(to + done, buffer_.data() + begin_, part);
    begin_ += part;
    done += part;
  }
  return done;
}

std::size_t ReportSource::Read(ReportRecord& out) {
  out = ReportRecord{};
  unsigned char head[kHeadSize] = {};
  const std::size_t headBytes = Take(head, kHeadSize);
  out.kind = static_cast<char>(head[0]);
  out.subtype = head[1];
  std::copy_n(head + 2, out.params.size(), out.params.begin());
  const std::size_t n = head[10];
  // A clean end (0 bytes read) does not count as ending mid-record.
  endedMidRecord_ = headBytes > 0 && headBytes < kHeadSize;
  // A head with a data count of 0 has no data bytes to read.
  if (headBytes < kHeadSize || n == 0) return headBytes;

  // The data is a length byte and the characters; keep only characters the
  // file really held, so no stray zero bytes pose as text.
  unsigned char data[256];
  const std::size_t got = Take(data, n);
  endedMidRecord_ = got < n;
  if (got == 0) return headBytes;
  // The length byte is trusted only up to the bytes actually read. With a count of 5 and a length
  // byte of 9, length is 4. With a length byte of 3, length is 3 and the extra byte is consumed
  // and dropped.
  const std::size_t length = std::min<std::size_t>(data[0], got - 1);
  out.length = static_cast<std::uint8_t>(length);
  std::copy_n(data + 1, length, out.chars.begin());
  return headBytes + got;
}

bool ReportSource::AtEnd() {
  // Bytes still in the buffer answer false without a read.
  if (begin_ < end_) return false;
  try {
    return !Refill();
  } catch (const std::system_error&) {
    return false;
  }
}

std::uint64_t ReportSource::Size() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || st.st_size < 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

bool ReportSource::Close() {
  // With no name there is nothing to close, which counts as success.
  if (name_.empty()) return true;
  if (fd_ < 0) return false;
  const bool ok = ::close(fd_) == 0;
  fd_ = -1;
  begin_ = end_ = 0;
  buffer_.clear();
  buffer_.shrink_to_fit();
  return ok;
}

bool ReportFileExists(std::string_view name) {
  struct stat st {};
  return !name.empty() && ::stat(std::string(name).c_str(), &st) == 0;
}

}  // namespace tolv
