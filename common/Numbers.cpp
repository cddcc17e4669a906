#include "common/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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

// Sign and digits of x with `decimals` decimals ('.' as point), rounded half
// away from zero on the exact value: 0.125 gives 0.13, as people round money.
// A value that rounds to zero carries no sign. The C locale plays no part.
std::string FixedDigits(double x, int decimals) {
  if (!std::isfinite(x)) return std::isnan(x) ? "nan" : (x < 0 ? "-inf" : "inf");
  decimals = std::clamp(decimals, 0, static_cast<int>(kMaxShortText));
  // Every double is exact with 1074 decimals; its integer part has at most 309 digits.
  constexpr int kExactDecimals = 1074;
  std::string exact(kExactDecimals + 320, '\0');
  const auto r = std::to_chars(exact.data(), exact.data() + exact.size(), std::fabs(x),
                               std::chars_format::fixed, kExactDecimals);
  exact.resize(static_cast<std::size_t>(r.ptr - exact.data()));

  const std::size_t point = exact.find('.');
  std::string out = exact.substr(0, point + 1 + static_cast<std::size_t>(decimals));
  if (exact[out.size()] >= '5') {
    std::size_t i = out.size();
    while (i > 0) {
      char& d = out[--i];
      if (d == '.') continue;
      if (d != '9') { ++d; break; }
      d = '0';
      if (i == 0) out.insert(out.begin(), '1');
    }
  }
  if (decimals == 0) out.pop_back();
  const bool zero = out.find_first_not_of("0.") == std::string::npos;
  return std::signbit(x) && !zero ? "-" + out : out;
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
  return negative ? "-" + out : out;
}

std::string FloatToFixed(double x, int decimals) {
  std::string fixed = FixedDigits(x, decimals);
  const auto dot = fixed.find('.');
  if (dot != std::string::npos) fixed[dot] = Formats().decimalSeparator;
  return fixed;
}

}  // namespace tolv
