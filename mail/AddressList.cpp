/*
 * Splits an address field on ';' into whole entries and trims the blanks at each entry's ends.
 */
#include "mail/AddressList.h"

#include "common/TextFit.h"
#include "common/Tokens.h"

namespace tolv {

std::vector<std::string> AddressEntries(std::string text) {
  std::vector<std::string> entries;
  SplitToWholeItems(entries, std::move(text), ';');
  for (std::string& entry : entries) entry = TrimEnds(entry, ' ');
  return entries;
}

}  // namespace tolv
