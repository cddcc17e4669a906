#include "common/Numbers.h"

#include <algorithm>
#include <charconv>

#include "common/FormatSettings.h"
#include "common/TextFit.h"

namespace tolv {

namespace {

std::string GroupDigits(const std::string& digits) {
  std::string out;
  const std::size_t n = digits.size();
  out.reserve(n + n / 3);
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.push_back(Formats().thousandSeparator);
    out.push_back(digits[i]);
  }
  return out;
}

// '.' as decimal point whatever the C locale says (Qt sets it from the
// environment), and room for every digit a double can have.
std::string FixedDigits(double x, int decimals) {
  decimals = std::clamp(decimals, 0, static_cast<int>(kMaxShortText));
  std::string buf(static_cast<std::size_t>(decimals) + 330, '\0');
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed,
                               decimals);
  buf.resize(r.ec == std::errc() ? static_cast<std::size_t>(r.ptr - buf.data()) : 0);
  return buf;
}

}  // namespace

bool InRange(std::int32_t x, std::int32_t lo, std::int32_t hi) { return lo <= x && x <= hi; }

std::int32_t ValueInRangeOr(std::int32_t x, std::int32_t fallback, std::int32_t lo, std::int32_t hi) {
  return InRange(x, lo, hi) ? x : fallback;
}

std::string IntToStrSep(std::int64_t n) {
  const std::uint64_t magnitude =
      n < 0 ? static_cast<std::uint64_t>(-(n + 1)) + 1u : static_cast<std::uint64_t>(n);
  std::string grouped = GroupDigits(std::to_string(magnitude));
  return n < 0 ? "-" + grouped : grouped;
}

std::string FormatNumber(double x, int decimals) {
  std::string fixed = FixedDigits(x, decimals);
  const bool negative = !fixed.empty() && fixed[0] == '-';
  if (negative) fixed.erase(0, 1);
  const auto dot = fixed.find('.');
  std::string out = GroupDigits(fixed.substr(0, dot));
  if (dot != std::string::npos) {
    out.push_back(Formats().decimalSeparator);
    out += fixed.substr(dot + 1);
  }
  // A value that rounds to zero carries no sign.
  if (negative && fixed.find_first_not_of("0.") != std::string::npos) out = "-" + out;
  return out;
}

std::string FloatToFixed(double x, int decimals) {
  std::string fixed = FixedDigits(x, decimals);
  const auto dot = fixed.find('.');
  if (dot != std::string::npos) fixed[dot] = Formats().decimalSeparator;
  return fixed;
}

}  // namespace tolv
