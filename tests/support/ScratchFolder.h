/*
 * Creates a uniquely named folder under the system temporary folder for one test and removes it,
 * with everything inside, when the object is destroyed; dir and path build names inside it, write
 * stores bytes unchanged and returns the file's name, and read returns a whole file.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tolv::testing {

class ScratchFolder {
public:
  ScratchFolder() {
    // mkdtemp replaces the XXXXXX in place, so it gets a writable copy; if it fails, path_ stays
    // empty and the destructor removes nothing.
    std::string name = (std::filesystem::temp_directory_path() / "tolv-test-XXXXXX").native();
    if (::mkdtemp(name.data()) != nullptr) path_ = name;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder with a trailing '/'.
  std::string dir() const { return path_.native() + "/"; }
  std::string path(std::string_view name) const { return dir() + std::string(name); }

  std::string write(std::string_view name, std::string_view bytes) const {
    const std::string p = path(name);
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

private:
  std::filesystem::path path_;
};

}  // namespace tolv::testing
