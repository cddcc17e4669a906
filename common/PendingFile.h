#pragma once
// A file written beside its target under a temporary name and put in the
// target's place only once it is complete and on disk, so a failed or
// interrupted write never leaves a truncated or half-written target.
#include <filesystem>
#include <string>
#include <string_view>

#include "common/OutputTarget.h"

namespace tolv {

class PendingFile {
public:
  // Creates the temporary file in the target's folder; ok() tells whether that
  // worked. The target is checked first (ResolveOutputTarget): the user's own
  // link is replaced where it points; another user's link and special files
  // are refused.
  explicit PendingFile(std::string_view target);
  // Removes the temporary file unless it was committed.
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  bool ok() const { return fd_ >= 0; }
  // Why the file was refused or the last step failed, in Spanish; the errno
  // behind it (0 for a refusal by our own rules).
  const std::string& error() const { return error_; }
  int errorNumber() const { return errorNumber_; }
  // Writes everything or fails (and drops the temporary file).
  bool write(std::string_view bytes);
  // The permissions the target gets; by default those of the file it replaces.
  bool setPermissions(std::filesystem::perms perms);
  // Flushes the data to disk and renames the file over the target. With
  // replace false an existing target is kept and the result is false. On any
  // failure the target is as it was.
  bool commit(bool replace);

private:
  void discard();
  void fail(int error);

  OutputTarget target_;
  std::filesystem::path temp_;
  int fd_ = -1;
  std::string error_;
  int errorNumber_ = 0;
};

}  // namespace tolv
