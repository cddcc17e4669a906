#pragma once
// Text that the user typed must not carry a line end into an SMTP command or
// a header line, where it would start a command or a header of its own.
#include <string>
#include <string_view>

#include "mail/smtp/TOutgoingMessage.h"

namespace tolv {

bool HasLineBreak(std::string_view text);
// A recipient entry as it goes into the header: without one trailing CR LF.
std::string_view WithoutTrailingCrLf(std::string_view entry);
// The Spanish name of the first field of the message that holds CR or LF
// ("el asunto", "un destinatario", ...); empty when none does.
std::string LineBreakField(const TOutgoingMessage& message);
// The log text that refuses such a field.
std::string LineBreakRefusal(std::string_view field);

}  // namespace tolv
