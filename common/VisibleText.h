#pragma once
// Text from outside (a file name, a server's reply) shown in a log or on a
// terminal: control characters written as escapes, so none can move the
// cursor, end a line or hide what stands before it.
#include <string>
#include <string_view>

namespace tolv {

// CR, LF and tab as \r, \n and \t; other bytes below 0x20 and 0x7F as \xHH.
std::string VisibleControls(std::string_view text);

}  // namespace tolv
