#pragma once
// What the user typed or chose must reach the server as what it looks like:
// an address never carries a second address or an ESMTP parameter, and a file
// name never carries a line of its own. Checked before anything is sent.
#include <string>

#include "mail/smtp/TOutgoingMessage.h"

namespace tolv {

inline constexpr std::size_t kMaxAddress = 255;

// The Spanish text that refuses the message, naming the field at fault;
// empty when the message may go.
std::string MessageRefusal(const TOutgoingMessage& message);

}  // namespace tolv
