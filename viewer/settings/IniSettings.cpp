/*
 * Opens an IniFile for a single read or write of one key, after working out the file's path from a
 * folder and a file name. A bare file name resolves into the folder that EnsureDir(WindowsDir())
 * gives. Strings read are shortened by ShortText, and ReadIniIntegerInRange turns an out-of-range
 * integer into its fallback.
 */
#include "viewer/settings/IniSettings.h"

#include "common/Numbers.h"
#include "common/Paths.h"
#include "common/SystemFolders.h"
#include "common/TextFit.h"

namespace tolv {

std::string IniPath(std::string_view folder, std::string_view fileName) {
  std::string path = std::string(folder) + std::string(fileName);
  // A slash anywhere, in the folder or in the name, keeps the joined path as given; for example ""
  // plus "a/b.ini" is used unchanged.
  if (path.find('/') != std::string::npos) return path;
  // The settings folder stands in for the Windows folder, which always exists.
  const std::string dir = EnsureDir(WindowsDir());
  return dir.empty() ? std::string() : dir + path;
}

std::int32_t ReadIniInteger(std::string_view folder, std::string_view fileName,
                            std::string_view section, std::int32_t fallback, std::string_view key) {
  return IniFile(IniPath(folder, fileName)).readInteger(section, key, fallback);
}

std::string ReadIniString(std::string_view folder, std::string_view fileName,
                          std::string_view section, std::string_view fallback,
                          std::string_view key) {
  return ShortText(IniFile(IniPath(folder, fileName)).readString(section, key, fallback));
}

bool WriteIniString(std::string_view folder, std::string_view fileName, std::string_view section,
                    std::string_view value, std::string_view key) {
  return IniFile(IniPath(folder, fileName)).writeString(section, key, value);
}

std::int32_t ReadIniIntegerInRange(const IniFile& file, std::string_view section,
                                   std::string_view key, std::int32_t fallback, std::int32_t min,
                                   std::int32_t max) {
  // The fallback also serves as the read's default, so a missing key and an out-of-range value
  // both give it. For example, 50 read with range 1..10 gives the fallback.
  return ValueInRangeOr(file.readInteger(section, key, fallback), fallback, min, max);
}

}  // namespace tolv
