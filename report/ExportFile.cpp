/*
 * Writes an export through a PendingFile so the target changes only on success. The constructor
 * keeps retrying the open while the error is transient, for up to five seconds. Writes collect in
 * a 64 KiB buffer and reach the file when the buffer fills; commit stores the rest and puts the
 * file in the target's place. Any failure records its text and drops the temporary file, after
 * which ok() stays false.
 */
#include "report/ExportFile.h"

#include <cerrno>

#include "common/Deadline.h"
#include "common/SystemError.h"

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
    // Each try makes a new PendingFile, so a failed attempt leaves nothing behind.
    file_ = std::make_unique<PendingFile>(target);
    if (file_->ok()) break;
    if (!IsTransient(file_->errorNumber()) || DeadlinePassed(deadline)) {
      fail();
      return;
    }
    // Waits 50 ms between tries; the deadline caps the whole loop at 5 seconds.
    Delay(kRetryPauseMs);
  }
  buffer_.reserve(kBlockSize);
}

bool ExportFile::write(std::string_view bytes) {
  if (!ok()) return false;
  buffer_.append(bytes);
  // Stores only once the buffer reaches 64 KiB: 60 KiB held plus 8 KiB written makes 68 KiB, and
  // all of it goes out in one write.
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
  // Stores whatever is left, even an empty buffer, before committing.
  if (!ok() || !store()) return false;
  if (!file_->commit(true)) {
    fail();
    return false;
  }
  // After a successful commit there is nothing left to discard, and ok() turns false, so later
  // writes do nothing.
  file_.reset();
  return true;
}

void ExportFile::fail() {
  // Only the first error's text is kept; EIO's text stands in when the PendingFile gives none.
  if (error_.empty()) error_ = file_ && !file_->error().empty() ? file_->error() : SystemErrorText(EIO);
  discard();
}

}  // namespace tolv
