#pragma once
// What a server says, made fit for a terminal and the log.
#include <string>
#include <string_view>

namespace tolv {

// Server text as Windows-1252 that shows what it holds and moves no cursor:
// without its line end, decoded as UTF-8 when it is valid UTF-8, control
// characters in caret notation ("^[" for ESC) and bytes the code page lacks as "?".
std::string ServerText(std::string_view bytes);

}  // namespace tolv
