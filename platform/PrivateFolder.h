#pragma once
// A folder of our own under the system's temporary folder, removed with all it
// holds when the object goes: work files of trfconv runs side by side, a PDF
// made for one mail.
#include <string>

namespace tolv {

class PrivateFolder {
public:
  // Creates "<tmp>/<prefix>XXXXXX"; path() is empty when that failed.
  explicit PrivateFolder(const std::string& prefix);
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  // The folder with a trailing '/', or empty.
  const std::string& path() const { return path_; }

private:
  std::string path_;
};

}  // namespace tolv
