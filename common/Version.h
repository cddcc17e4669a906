#pragma once
// The program's version, compiled in from the build's project version.
#include <string>
#include <string_view>

namespace tolv {

// The version text of the file: ours for the running program, empty for any
// other file (other files carry no version we can read). At most 251 bytes.
std::string FileVersion(std::string_view file);
// The version cut from the right until it holds at most two dots: "1.1.0.62" gives "1.1.0".
std::string ShortVersion(std::string_view version);

}  // namespace tolv
