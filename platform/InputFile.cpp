/*
 * Checks and opens files named as documents so that only regular files are read. RefuseInputFile
 * stats the path up front and turns any problem into a Spanish message. OpenRegularFile opens
 * first and judges the open descriptor, so the file checked is the file read.
 */
#include "platform/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/OutputTarget.h"
#include "common/SystemError.h"

namespace tolv {

std::optional<InputRefusal> RefuseInputFile(std::string_view path) {
  const std::string name(path);
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) {
    const int error = errno;
    // Only ENOENT marks the refusal as missing; every other stat error gets the general message.
    if (error == ENOENT) return InputRefusal{"No existe el archivo: " + name, SystemErrorText(error), true};
    return InputRefusal{"No se puede abrir el archivo: " + name, SystemErrorText(error)};
  }
  if (!S_ISREG(st.st_mode))
    return InputRefusal{"No se puede abrir el archivo: " + name, NotARegularFile(st.st_mode)};
  return std::nullopt;
}

int OpenRegularFile(std::string_view path, std::string& kind) {
  kind.clear();
  // Non-blocking only while opening, so a FIFO without a writer cannot hold us.
  const int fd = ::open(std::string(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  int flags = 0;
  if (::fstat(fd, &st) != 0 || (flags = ::fcntl(fd, F_GETFL)) < 0 ||
      (S_ISREG(st.st_mode) && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    kind = NotARegularFile(st.st_mode);
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace tolv
