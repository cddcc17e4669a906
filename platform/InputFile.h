#pragma once
// Files named as documents: only regular files are read. A FIFO, a device, a
// socket or a folder is refused at once, before anything could wait on it or
// read it for ever.
#include <optional>
#include <string>
#include <string_view>

namespace tolv {

// Why a named document cannot be read, in Spanish: the message names the
// path, the reason says what is wrong with it.
struct InputRefusal {
  std::string message;
  std::string reason;
  bool missing = false;  // nothing of that name exists
};

std::optional<InputRefusal> RefuseInputFile(std::string_view path);

// Opens a regular file for reading without waiting on a special file. -1 with
// errno set when the open fails; -1 with `kind` set (what the file is, from
// NotARegularFile) when it is not a regular file.
int OpenRegularFile(std::string_view path, std::string& kind);

}  // namespace tolv
