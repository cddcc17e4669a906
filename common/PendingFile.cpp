#include "common/PendingFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace tolv {

namespace {

std::filesystem::path ResolveLink(const std::filesystem::path& target) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(target, ec)) return target;
  auto real = std::filesystem::weakly_canonical(target, ec);
  return ec ? target : real;
}

// A name no other writer in this folder uses: the process id and a counter.
std::filesystem::path TempNameBeside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  const std::string name = ".tolv-" + std::to_string(::getpid()) + "-" +
                           std::to_string(counter.fetch_add(1)) + ".tmp";
  return target.parent_path() / name;
}

int OpenTemp(std::filesystem::path& temp, const std::filesystem::path& target) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TempNameBeside(target);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

PendingFile::PendingFile(std::string_view target)
    : target_(ResolveLink(std::filesystem::path(target))) {
  if (target_.filename().empty()) return;
  fd_ = OpenTemp(temp_, target_);
  if (fd_ < 0) return;
  // The replacement keeps the owner and permissions of the file it replaces.
  struct stat old {};
  if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    ::fchmod(fd_, old.st_mode & 07777);
    // Only root may give a file away; anyone else then owns the replacement.
    [[maybe_unused]] const bool sameOwner = ::fchown(fd_, old.st_uid, old.st_gid) == 0;
  }
}

PendingFile::~PendingFile() { discard(); }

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
      discard();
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
  const bool written = ::fsync(fd_) == 0;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  const bool renamed = written && closed &&
                       (replace ? ::rename(temp_.c_str(), target_.c_str()) == 0
                                : RenameNoReplace(temp_, target_));
  if (!renamed) {
    ::unlink(temp_.c_str());
    return false;
  }
  SyncFolder(target_.parent_path());
  return true;
}

}  // namespace tolv
