#pragma once
// Rounding to the nearest integer with halves to even, as the family's
// programs round lengths: 2.5 gives 2, 3.5 gives 4.
#include <cstdint>

namespace tolv {

// num / den rounded to nearest, halves to even, in exact integer arithmetic.
// Throws std::domain_error when den is 0.
std::int64_t RoundDiv(std::int64_t num, std::int64_t den);

}  // namespace tolv
