#pragma once
// The names the account dialog offers for the dial-up entry.
#include <string>
#include <vector>

namespace tolv {

// Replaces the list with the phonebook's entry names; empty without a phonebook.
void ListDialUpEntries(std::vector<std::string>& list);

}  // namespace tolv
