#include "report/ExportFile.h"

#include <cerrno>
#include <cstring>

#include "common/Deadline.h"

namespace tolv {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr std::int32_t kOpenRetrySeconds = 5;
constexpr std::uint16_t kRetryPauseMs = 50;

// Errors that may clear by themselves; waiting on any other is pointless.
bool IsTransient(int error) {
  return error == EINTR || error == EAGAIN || error == EBUSY || error == ETXTBSY ||
         error == EMFILE || error == ENFILE;
}

}  // namespace

ExportFile::ExportFile(std::string_view target) {
  const std::uint64_t deadline = DeadlineAfter(kOpenRetrySeconds);
  for (;;) {
    errno = 0;
    file_ = std::make_unique<PendingFile>(target);
    if (file_->ok()) break;
    const int error = errno;
    file_.reset();
    if (!IsTransient(error) || DeadlinePassed(deadline)) {
      errno = error;
      fail();
      return;
    }
    Delay(kRetryPauseMs);
  }
  buffer_.reserve(kBlockSize);
}

bool ExportFile::write(std::string_view bytes) {
  if (!ok()) return false;
  buffer_.append(bytes);
  return buffer_.size() < kBlockSize || store();
}

bool ExportFile::store() {
  if (!file_->write(buffer_)) {
    fail();
    return false;
  }
  buffer_.clear();
  return true;
}

bool ExportFile::commit() {
  if (!ok() || !store()) return false;
  errno = 0;
  if (!file_->commit(true)) {
    fail();
    return false;
  }
  file_.reset();
  return true;
}

void ExportFile::fail() {
  if (error_.empty()) error_ = std::strerror(errno != 0 ? errno : EIO);
  discard();
}

}  // namespace tolv
