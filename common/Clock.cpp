/*
 * Reads a steady millisecond clock, or a test-set function kept in one function-local static that
 * every reader checks first. While that function is set, steady and coarse readings both return
 * its value and sleeping does nothing.
 */
#include "common/Clock.h"

#include <time.h>

#include <chrono>
#include <thread>

namespace tolv {

namespace {
std::function<std::uint64_t()>& DrivenClock() {
  static std::function<std::uint64_t()> clock;
  return clock;
}
}  // namespace

std::uint64_t SteadyMilliseconds() {
  if (DrivenClock()) return DrivenClock()();
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::uint64_t CoarseMilliseconds() {
  if (DrivenClock()) return DrivenClock()();
#ifdef CLOCK_MONOTONIC_COARSE
  timespec now{};
  // Seconds and nanoseconds fold into milliseconds: 12 s and 345,678,901 ns give 12,345.
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0)
    return static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000;
#endif
  return SteadyMilliseconds();
}

// Truncating to 32 bits wraps about every 49.7 days.
std::uint32_t TickCount() { return static_cast<std::uint32_t>(SteadyMilliseconds()); }

void SleepMilliseconds(std::uint32_t ms) {
  if (!DrivenClock()) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetClockForTesting(std::function<std::uint64_t()> clock) { DrivenClock() = std::move(clock); }

}  // namespace tolv
