#include "report/WorkFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/Paths.h"
#include "common/Services.h"
#include "common/SystemError.h"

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
  count_ = 0;
  pending_.clear();
  fonts_.Clear();
  ++generation_;
}

bool WorkFile::Create(std::string_view sourceName, std::string_view tempFolder) {
  // The previous document's pages go now: a big report's work file is
  // several times its size.
  const std::string previous = name_;
  Close();
  if (!previous.empty()) ::unlink(previous.c_str());
  error_.clear();
  const std::string folder = NormalizeDir(tempFolder);
  if (folder.empty()) {
    error_ = "no hay carpeta de trabajo";
    return false;
  }
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    error_ = "No se puede crear la carpeta de trabajo " + folder + ": " + SystemErrorText(made.value());
    return false;
  }
  std::string name = folder + StripExt(FileNameOf(sourceName)) + ".$$$";
  // Always a fresh file of our own (0600): whatever someone who may write to
  // the folder left under the name (a link, a FIFO, a file they can read) is
  // removed first, or, when it cannot be, the work file is not made.
  ::unlink(name.c_str());
  const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error_ = "No se puede crear el archivo de trabajo " + name + ": " + SystemErrorText(errno);
    return false;
  }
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
  fonts_.Note(page, record);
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
    ThrowSystemError(error, "write");
  }
  pending_.clear();
}

std::size_t WorkFile::ReadBlock(std::int64_t first, WorkRecord* out, std::size_t n) {
  Flush();
  n = static_cast<std::size_t>(std::clamp<std::int64_t>(count_ - first, 0, static_cast<std::int64_t>(n)));
  std::size_t got = 0;
  const std::size_t want = n * sizeof(WorkRecord);
  auto* bytes = reinterpret_cast<char*>(out);
  while (got < want) {
    const ssize_t r =
        ::pread(fd_, bytes + got, want - got, first * kRecordSize + static_cast<std::int64_t>(got));
    if (r > 0)
      got += static_cast<std::size_t>(r);
    else if (r == 0)
      break;
    else if (errno != EINTR)
      ThrowSystemError(errno, "read");
  }
  // Someone cut the file under us.
  if (got < want) ThrowSystemError(EIO, "read");
  return n;
}

void WorkFile::ReadAt(std::int64_t i, WorkRecord& out) const {
  const std::int64_t stored = count_ - static_cast<std::int64_t>(pending_.size());
  if (i >= stored) {
    out = pending_[static_cast<std::size_t>(i - stored)];
    return;
  }
  for (;;) {
    const ssize_t n = ::pread(fd_, &out, sizeof out, i * kRecordSize);
    if (n == static_cast<ssize_t>(sizeof out)) return;
    if (n >= 0) ThrowSystemError(EIO, "read");
    if (errno != EINTR) ThrowSystemError(errno, "read");
  }
}

std::int32_t WorkFile::LastPage(std::int32_t none) const {
  if (count_ == 0) return none;
  try {
    WorkRecord last;
    ReadAt(count_ - 1, last);
    return last.page;
  } catch (const std::system_error&) {
    return none;
  }
}

void WorkReader::Follow() {
  if (generation_ == file_.Generation()) return;
  generation_ = file_.Generation();
  cache_.clear();
  cacheFirst_ = 0;
  index_ = 0;
}

void WorkReader::SeekIndex(std::int64_t index) {
  Follow();
  index_ = std::clamp<std::int64_t>(index, 0, file_.Count());
}

bool WorkReader::Read(WorkRecord& out) {
  Follow();
  if (AtEnd()) return false;
  const auto cached = static_cast<std::int64_t>(cache_.size());
  if (index_ < cacheFirst_ || index_ >= cacheFirst_ + cached) {
    cache_.resize(kBlockRecords);
    try {
      cache_.resize(file_.ReadBlock(index_, cache_.data(), cache_.size()));
    } catch (...) {
      cache_.clear();
      throw;
    }
    cacheFirst_ = index_;
  }
  out = cache_[static_cast<std::size_t>(index_ - cacheFirst_)];
  ++index_;
  return true;
}

void WorkReader::ReadAt(std::int64_t i, WorkRecord& out) {
  // Records only ever get appended, so the block read last is still true;
  // paging back and forth then costs no system call.
  if (i >= cacheFirst_ && i < cacheFirst_ + static_cast<std::int64_t>(cache_.size())) {
    out = cache_[static_cast<std::size_t>(i - cacheFirst_)];
    return;
  }
  file_.ReadAt(i, out);
}

std::int32_t WorkReader::SeekPage(std::int32_t p, std::int32_t pageCount, std::int32_t currentPage) {
  Follow();
  const std::int64_t count = file_.Count();
  std::int64_t lo = 1;
  std::int64_t hi = count - 1;
  std::int64_t pos = 0;
  std::int64_t last = -1;
  // A file of one record still has a page to show.
  if (p < 1 || p > pageCount || count == 0) return currentPage;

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
        if (pos + 1 >= count) {
          pos = count;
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
