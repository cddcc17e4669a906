#pragma once
// Claims the report file type off the window's thread, so the desktop's MIME
// tools (a query on every start, a quarter of a second of scripts on the
// first) never hold up the first page.
#include <string>
#include <thread>

namespace tolv {

class LateFileAssociation {
public:
  // Starts at once, on a thread of its own.
  LateFileAssociation(std::string extension, std::string classId, std::string programPath);
  // Waits for it: the program ends only after the registration did.
  ~LateFileAssociation();
  LateFileAssociation(const LateFileAssociation&) = delete;
  LateFileAssociation& operator=(const LateFileAssociation&) = delete;

private:
  std::thread worker_;
};

}  // namespace tolv
