#pragma once
// Number formatting with the process-wide separators (common/FormatSettings.h).
#include <cstdint>
#include <string>

namespace tolv {

bool InRange(std::int32_t x, std::int32_t lo, std::int32_t hi);
std::int32_t ValueInRangeOr(std::int32_t x, std::int32_t fallback, std::int32_t lo, std::int32_t hi);

// Digits with the thousands separator between groups of three: 1.234.567.
std::string IntToStrSep(std::int64_t n);
// Pattern "###,###,##0" and, when decimals > 0, the decimal separator and decimals.
std::string FormatNumber(double x, int decimals);
// Fixed notation, exactly `decimals` decimals, no thousands separators.
std::string FloatToFixed(double x, int decimals);

}  // namespace tolv
