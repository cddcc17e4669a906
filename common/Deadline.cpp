#include "common/Deadline.h"

#include <algorithm>

#include "common/Clock.h"
#include "common/Services.h"

namespace tolv {

namespace {
// Between pumps we sleep this long at most, so a delay does not spin a core
// and a click is still handled at once.
constexpr std::uint64_t kPumpSliceMs = 5;
}  // namespace

void Delay(std::uint16_t ms) {
  const std::uint64_t start = SteadyMilliseconds();
  for (;;) {
    PumpMessagesNow();
    const std::uint64_t elapsed = SteadyMilliseconds() - start;
    if (elapsed >= ms) return;
    SleepMilliseconds(static_cast<std::uint32_t>(std::min(ms - elapsed, kPumpSliceMs)));
  }
}

std::uint64_t DeadlineAfter(std::int32_t seconds) {
  const auto deadline =
      static_cast<std::int64_t>(SteadyMilliseconds()) + std::int64_t{seconds} * 1000;
  return deadline < 0 ? 0 : static_cast<std::uint64_t>(deadline);
}

bool DeadlinePassed(std::uint64_t deadline) { return SteadyMilliseconds() >= deadline; }

}  // namespace tolv
