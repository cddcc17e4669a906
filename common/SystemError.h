#pragma once
// The system's reason for a failed call, in Spanish whatever the user's
// locale, so every message of the program reads in one language.
#include <string>

namespace tolv {

// The text for an errno value; a value without a Spanish text gives the C
// library's own.
std::string SystemErrorText(int error);

}  // namespace tolv
