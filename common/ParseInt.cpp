#include "common/ParseInt.h"

#include <algorithm>
#include <charconv>

namespace tolv {

std::optional<std::int32_t> ParseInt(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  // from_chars takes no '+'; a sign may not be followed by another one.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::int32_t ParseIntOr(std::string_view text, std::int32_t fallback) {
  return ParseInt(text).value_or(fallback);
}

}  // namespace tolv
