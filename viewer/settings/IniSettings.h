#pragma once
// One-value INI access: each call opens the file, reads or writes one value and
// closes it. Failures are swallowed: a read then gives its default.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/IniFile.h"

namespace tolv {

// folder + fileName joined as they are; a bare name (no folder at all) is the
// file of that name in WindowsDir() (made when missing), never one in the
// current folder; empty when there is no settings folder.
std::string IniPath(std::string_view folder, std::string_view fileName);

std::int32_t ReadIniInteger(std::string_view folder, std::string_view fileName,
                            std::string_view section, std::int32_t fallback, std::string_view key);
// At most 255 bytes.
std::string ReadIniString(std::string_view folder, std::string_view fileName,
                          std::string_view section, std::string_view fallback, std::string_view key);
bool WriteIniString(std::string_view folder, std::string_view fileName, std::string_view section,
                    std::string_view value, std::string_view key);

// The integer read with the fallback, and the fallback when it lies outside min..max.
std::int32_t ReadIniIntegerInRange(const IniFile& file, std::string_view section,
                                   std::string_view key, std::int32_t fallback, std::int32_t min,
                                   std::int32_t max);

}  // namespace tolv
