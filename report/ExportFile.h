#pragma once
// The output of an export: block-buffered over a PendingFile, so the target
// is replaced only when everything was written. Until then an existing target
// stays whole; a file that is dropped (failure, cancel, or destruction before
// commit) leaves nothing behind.
#include <memory>
#include <string>
#include <string_view>

#include "common/PendingFile.h"

namespace tolv {

class ExportFile {
 public:
  // Creates the temporary file beside the target; a busy system is tried again
  // for up to 5 seconds while the user interface stays alive. ok() says whether
  // it worked, error() why not.
  explicit ExportFile(std::string_view target);
  ExportFile(const ExportFile&) = delete;
  ExportFile& operator=(const ExportFile&) = delete;

  // False, with error() set, once any write has failed; later writes do nothing.
  bool write(std::string_view bytes);
  // Stores the rest, flushes to disk and puts the file in the target's place.
  bool commit();
  // Drops the temporary file; the target is left as it was.
  void discard() { file_.reset(); }

  bool ok() const { return file_ && error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  bool store();
  // Keeps the first error's text and drops the temporary file.
  void fail();

  std::unique_ptr<PendingFile> file_;
  std::string buffer_;
  std::string error_;
};

}  // namespace tolv
