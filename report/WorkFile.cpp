#include "report/WorkFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/Paths.h"
#include "common/Services.h"

namespace tolv {

namespace {

constexpr std::int64_t kRecordSize = sizeof(WorkRecord);
constexpr std::size_t kBlockRecords = 241;  // about 64 KiB

[[noreturn]] void ThrowSystemError(int error, const char* what) {
  throw std::system_error(error, std::generic_category(), what);
}

}  // namespace

WorkFile::~WorkFile() {
  try {
    Close();
  } catch (...) {
  }
}

void WorkFile::Reset() {
  fd_ = -1;
  name_.clear();
  count_ = index_ = cacheFirst_ = 0;
  pending_.clear();
  cache_.clear();
}

bool WorkFile::Create(std::string_view sourceName, std::string_view tempFolder) {
  Close();
  const std::string folder = EnsureDir(tempFolder);
  if (folder.empty()) return false;
  std::string name = folder + StripExt(FileNameOf(sourceName)) + ".$$$";
  // Always a fresh file of our own (0600): whatever someone who may write to
  // the folder left under the name (a link, a FIFO, a file they can read) is
  // removed first, or, when it cannot be, the work file is not made.
  ::unlink(name.c_str());
  const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  fd_ = fd;
  name_ = std::move(name);
  pending_.reserve(kBlockRecords);
  return true;
}

bool WorkFile::Close() {
  if (name_.empty()) return true;
  bool ok = true;
  try {
    Flush();
  } catch (const std::system_error&) {
    ok = false;
  }
  if (::close(fd_) != 0) ok = false;
  Reset();
  return ok;
}

void WorkFile::Write(std::int32_t page, const ReportRecord& record) {
  if (fd_ < 0) ThrowSystemError(EBADF, "write");
  WorkRecord& w = pending_.emplace_back();
  w.page = page;
  w.record = record;
  ++count_;
  if (pending_.size() >= kBlockRecords) Flush();
}

void WorkFile::Flush() {
  if (pending_.empty()) return;
  const std::int64_t stored = count_ - static_cast<std::int64_t>(pending_.size());
  const auto* bytes = reinterpret_cast<const char*>(pending_.data());
  const std::size_t size = pending_.size() * sizeof(WorkRecord);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd_, bytes + done, size - done,
                               stored * kRecordSize + static_cast<std::int64_t>(done));
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    const int error = n < 0 ? errno : ENOSPC;
    // Keep whole records only, so the file stays a sequence of records.
    count_ = stored + static_cast<std::int64_t>(done / sizeof(WorkRecord));
    pending_.clear();
    // Should cutting fail too, the torn record stays beyond count_, where nothing reads.
    [[maybe_unused]] const int cut = ::ftruncate(fd_, count_ * kRecordSize);
    index_ = std::min(index_, count_);
    ThrowSystemError(error, "write");
  }
  pending_.clear();
}

void WorkFile::SeekIndex(std::int64_t index) {
  index_ = std::clamp<std::int64_t>(index, 0, count_);
}

bool WorkFile::Read(WorkRecord& out) {
  if (AtEnd()) return false;
  const auto cached = static_cast<std::int64_t>(cache_.size());
  if (index_ < cacheFirst_ || index_ >= cacheFirst_ + cached) {
    Flush();
    cache_.resize(kBlockRecords);
    std::size_t got = 0;
    const std::size_t want = cache_.size() * sizeof(WorkRecord);
    auto* bytes = reinterpret_cast<char*>(cache_.data());
    while (got < want) {
      const ssize_t n = ::pread(fd_, bytes + got, want - got,
                                index_ * kRecordSize + static_cast<std::int64_t>(got));
      if (n > 0) {
        got += static_cast<std::size_t>(n);
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        const int error = errno;
        cache_.clear();
        ThrowSystemError(error, "read");
      }
    }
    cache_.resize(got / sizeof(WorkRecord));
    cacheFirst_ = index_;
    // Someone cut the file under us.
    if (cache_.empty()) ThrowSystemError(EIO, "read");
  }
  out = cache_[static_cast<std::size_t>(index_ - cacheFirst_)];
  ++index_;
  return true;
}

void WorkFile::ReadAt(std::int64_t i, WorkRecord& out) const {
  const std::int64_t stored = count_ - static_cast<std::int64_t>(pending_.size());
  if (i >= stored) {
    out = pending_[static_cast<std::size_t>(i - stored)];
    return;
  }
  // Records only ever get appended, so the block read last is still true;
  // paging back and forth then costs no system call.
  if (i >= cacheFirst_ && i < cacheFirst_ + static_cast<std::int64_t>(cache_.size())) {
    out = cache_[static_cast<std::size_t>(i - cacheFirst_)];
    return;
  }
  for (;;) {
    const ssize_t n = ::pread(fd_, &out, sizeof out, i * kRecordSize);
    if (n == static_cast<ssize_t>(sizeof out)) return;
    if (n >= 0) ThrowSystemError(EIO, "read");
    if (errno != EINTR) ThrowSystemError(errno, "read");
  }
}

std::int32_t WorkFile::SeekPage(std::int32_t p, std::int32_t pageCount, std::int32_t currentPage) {
  std::int64_t lo = 1;
  std::int64_t hi = count_ - 1;
  std::int64_t pos = 0;
  std::int64_t last = -1;
  if (p < 1 || p > pageCount || hi <= 0) return currentPage;

  WorkRecord probe;
  try {
    // Page 1 starts at the first record: records laid out before page 1
    // began (page 0) are drawn, printed and exported with it.
    if (p > 1) {
      if (p == pageCount || AtEnd()) index_ = hi;
      // pos is the probe's own index: counting from the record after it
      // would let the forward walk step over the page's first record.
      pos = index_;
      ReadAt(pos, probe);
      while (probe.page < p - 1 || probe.page > p + 1) {
        const std::int64_t mid = (lo + hi) / 2;
        pos = mid;
        if (mid == last) break;
        last = mid;
        ReadAt(mid, probe);
        if (p < probe.page)
          hi = mid;
        else
          lo = mid;
        PumpMessages();
      }
      while (probe.page >= p && pos > 0) {
        ReadAt(--pos, probe);
        PumpMessages();
      }
      // A page without records of its own ends on the next page's first record.
      while (probe.page < p) {
        if (pos + 1 >= count_) {
          pos = count_;
          break;
        }
        ReadAt(++pos, probe);
        PumpMessages();
      }
    }
  } catch (const std::system_error&) {
    SeekIndex(pos);
    throw;
  }
  SeekIndex(pos);
  return p;
}

}  // namespace tolv
