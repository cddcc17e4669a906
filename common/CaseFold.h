#pragma once
// Windows-1252 letter case, as the family's programs compare names and keys.
// Independent of the machine's locale.
#include <string>
#include <string_view>

namespace tolv {

char UpperChar(char c);
std::string UpperText(std::string_view s);
bool SameTextNoCase(std::string_view a, std::string_view b);

}  // namespace tolv
