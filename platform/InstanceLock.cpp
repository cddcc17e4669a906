#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tolv {

std::string InstanceFilePath(std::string_view name) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  if (runtime != nullptr && runtime[0] == '/' && std::filesystem::is_directory(runtime, ec))
    return (std::filesystem::path(runtime) / std::string(name)).native();
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) temp = "/tmp";
  return (temp / (std::string(name) + "-" + std::to_string(::getuid()))).native();
}

bool IsFirstInstance(std::string_view name) {
  // O_NOFOLLOW: in a shared temp folder another user's link must not lead us elsewhere.
  const int fd = ::open(InstanceFilePath(name).c_str(),
                        O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;
  int rc;
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) < 0 && errno == EINTR) {
  }
  if (rc == 0) return true;  // fd stays open: the lock lives as long as we do
  const bool heldByAnother = errno == EWOULDBLOCK;
  ::close(fd);
  return !heldByAnother;
}

}  // namespace tolv
