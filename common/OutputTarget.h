#pragma once
// Decides, before anything is written, which file an output replaces. The
// user's own symbolic links are followed; a link that another user planted in
// a folder everyone may write to (a sticky one such as /tmp) is not, the rule
// the kernel's protected_symlinks applies to opening. Anything that is there
// and is not a regular file (a folder, a FIFO, a device, a socket) is refused,
// so an output never replaces or feeds a special file.
#include <filesystem>
#include <string>
#include <string_view>

namespace tolv {

struct OutputTarget {
  // The name the output is put under: the target, or where its links lead.
  std::filesystem::path path;
  // A regular file is there now, with these permission bits and owner.
  bool exists = false;
  unsigned mode = 0;
  unsigned uid = 0;
  unsigned gid = 0;
  // Empty when the output may go on; otherwise why not, in Spanish.
  std::string refusal;
  // The errno behind the refusal; 0 when it is our own rule.
  int error = 0;
};

OutputTarget ResolveOutputTarget(std::string_view target);

// Why a file of this mode is refused: "es una tubería con nombre (FIFO), no un
// archivo normal" and so on; empty for a regular file.
std::string NotARegularFile(unsigned mode);

}  // namespace tolv
