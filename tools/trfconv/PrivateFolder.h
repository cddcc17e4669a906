#pragma once
// A folder of our own under the system's temporary folder, removed with all it
// holds when the object goes. Each run lays its work file out there, so runs
// side by side (or beside the viewer) never share a work file.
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
