#include "common/PendingFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "common/SystemError.h"

namespace tolv {

namespace {

// A name no other writer in this folder uses: the process id and a counter.
std::filesystem::path TempNameBeside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  const std::string name = ".tolv-" + std::to_string(::getpid()) + "-" +
                           std::to_string(counter.fetch_add(1)) + ".tmp";
  return target.parent_path() / name;
}

// Made with the mode it will keep, so a private file is never readable by
// others while it is written.
int OpenTemp(std::filesystem::path& temp, const std::filesystem::path& target, mode_t mode) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TempNameBeside(target);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the flag: the check and the rename are two steps.
  std::error_code ec;
  if (std::filesystem::exists(to, ec) || ec) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

PendingFile::PendingFile(std::string_view target) : target_(ResolveOutputTarget(target)) {
  if (!target_.refusal.empty()) {
    error_ = target_.refusal;
    errorNumber_ = target_.error;
    return;
  }
  fd_ = OpenTemp(temp_, target_.path, target_.exists ? (target_.mode & 0777) : 0666);
  if (fd_ < 0) {
    fail(errno);
    return;
  }
  // The replacement keeps the owner (only root may give a file away) and then
  // the permissions of the file it replaces; set-id bits are not carried over.
  if (target_.exists) {
    [[maybe_unused]] const bool sameOwner = ::fchown(fd_, target_.uid, target_.gid) == 0;
    ::fchmod(fd_, target_.mode);
  }
}

PendingFile::~PendingFile() { discard(); }

void PendingFile::fail(int error) {
  errorNumber_ = error != 0 ? error : EIO;
  error_ = SystemErrorText(errorNumber_);
  discard();
}

void PendingFile::discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temp_.c_str());
}

bool PendingFile::write(std::string_view bytes) {
  while (ok() && !bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fail(n < 0 ? errno : ENOSPC);
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return ok();
}

bool PendingFile::setPermissions(std::filesystem::perms perms) {
  return ok() && ::fchmod(fd_, static_cast<mode_t>(perms & std::filesystem::perms::mask)) == 0;
}

bool PendingFile::commit(bool replace) {
  if (!ok()) return false;
  int error = ::fsync(fd_) == 0 ? 0 : errno;
  if (::close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  const std::filesystem::path& to = target_.path;
  if (error == 0 && !(replace ? ::rename(temp_.c_str(), to.c_str()) == 0 : RenameNoReplace(temp_, to)))
    error = errno;
  if (error != 0) {
    ::unlink(temp_.c_str());
    errorNumber_ = error;
    error_ = SystemErrorText(error);
    return false;
  }
  SyncFolder(to.parent_path());
  return true;
}

}  // namespace tolv
