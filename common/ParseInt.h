#pragma once
// Whole texts read as decimal integers, as the family's files write them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tolv {

// Blanks in front, an optional sign and decimal digits, nothing after; nothing
// when the text is not such a number or lies outside the 32-bit range.
std::optional<std::int32_t> ParseInt(std::string_view text);
std::int32_t ParseIntOr(std::string_view text, std::int32_t fallback);

}  // namespace tolv
