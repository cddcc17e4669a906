#pragma once
// An INI file with the platform's private-profile rules: sections and keys
// match without regard to case, a missing file or key gives the default, and a
// write changes one value and keeps every other line of the file as it was.
// Values are bytes (Windows-1252) and are never re-encoded.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolv {

class IniFile {
public:
  // Reads the file now; a missing or unreadable file reads as empty. Reads see
  // the file as it was then or at this object's last write.
  explicit IniFile(std::string path);

  const std::string& path() const { return path_; }

  // The value with surrounding blanks and one pair of enclosing quotes removed.
  std::string readString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // The leading integer of the value (an optional sign and digits); the
  // fallback when the key is missing or the value does not start with one.
  std::int32_t readInteger(std::string_view section, std::string_view key,
                           std::int32_t fallback) const;
  // Reads the file again and sets the key to the value, adding a missing key at
  // the end of its section and a missing section at the end of the file. The
  // file is replaced whole or not at all; false when it could not be written,
  // when it exists but could not be read, or when a name or the value would
  // break the file's lines (a line break, '=' in a key, ']' in a section).
  bool writeString(std::string_view section, std::string_view key, std::string_view value);

private:
  std::string path_;
  // The file's lines, each with its own line end, so a write gives back every
  // byte it does not change.
  std::vector<std::string> lines_;
};

}  // namespace tolv
