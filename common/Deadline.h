#pragma once
// Waiting on the program's millisecond clock (common/Clock.h). Deadlines use the
// 64-bit steady count, so they never wrap the way a 32-bit tick count does.
#include <cstdint>

namespace tolv {

// Keeps the user interface alive for ms milliseconds; pumps at least once.
void Delay(std::uint16_t ms);
// The clock reading `seconds` from now; 0 (already passed) when that is before
// the clock's start.
std::uint64_t DeadlineAfter(std::int32_t seconds);
bool DeadlinePassed(std::uint64_t deadline);

}  // namespace tolv
