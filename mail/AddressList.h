#pragma once
// An address field as users type it: entries apart with ';', often with a
// blank after each separator.
#include <string>
#include <vector>

namespace tolv {

// The entries, each whole and without the blanks around it ("a@x.es; b@y.es"
// gives "a@x.es", "b@y.es"), so a blank typed for readability is not taken
// for part of an address.
std::vector<std::string> AddressEntries(std::string text);

}  // namespace tolv
