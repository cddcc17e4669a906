/*
 * Fills the account dialog's list with NetworkManager's profile names.
 */
#include "mail/dialup/DialUpEntries.h"

#include "mail/dialup/NetworkManager.h"

namespace tolv {

void ListDialUpEntries(std::vector<std::string>& list) { list = ConnectionProfiles(); }

}  // namespace tolv
