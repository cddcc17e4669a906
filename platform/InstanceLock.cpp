/*
 * Does the single-instance check with flock on a per-user file; on success the descriptor stays
 * open and is never closed.
 */
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/RuntimeFolder.h"

namespace tolv {

std::string InstanceFilePath(std::string_view name) {
  const std::string folder = PrivateRuntimeFolder();
  return folder.empty() ? folder : (std::filesystem::path(folder) / std::string(name)).native();
}

bool IsFirstInstance(std::string_view name) {
  const std::string path = InstanceFilePath(name);
  if (path.empty()) return true;
  // O_NOFOLLOW makes a symlink in the file's place fail the open, and that failure counts as the
  // first instance.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;
  int rc;
  // Retries while a signal interrupts the call; with LOCK_NB it never waits for the lock.
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) < 0 && errno == EINTR) {
  }
  if (rc == 0) return true;  // fd stays open: the lock lives as long as we do
  // Only EWOULDBLOCK means another holder; any other flock error counts as first instance.
  const bool heldByAnother = errno == EWOULDBLOCK;
  ::close(fd);
  return !heldByAnother;
}

}  // namespace tolv
