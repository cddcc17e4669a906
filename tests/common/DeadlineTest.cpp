/*
 * Drives Delay and the deadline helpers with a DrivenClock, so time moves only when the test or a
 * pump advances it. SlowPumps advances that clock by a fixed step on every pump it receives, which
 * lets the tests count how many pumps a delay takes.
 */
#include "common/Deadline.h"

#include <gtest/gtest.h>

#include "support/DrivenClock.h"
#include "support/RecordingServices.h"

namespace tolv {
namespace {

using testing::DrivenClock;

// A user interface whose every pump takes `step` milliseconds.
class SlowPumps : public testing::RecordingServices {
public:
  SlowPumps(DrivenClock& clock, std::uint64_t step) : clock_(clock), step_(step) {}
  void processMessages() override {
    RecordingServices::processMessages();
    clock_.advance(step_);
  }

private:
  DrivenClock& clock_;
  std::uint64_t step_;
};

TEST(Delay, PumpsUntilTheTimeHasPassed) {
  DrivenClock clock;
  SlowPumps services(clock, 10);
  const auto start = clock.now();
  // Delay keeps pumping until at least the asked time has passed. At 10 ms a pump, nine pumps
  // reach 90 ms, still short of 95, so a tenth is needed and the clock ends 100 ms on.
  Delay(95);
  EXPECT_EQ(services.pumps, 10);
  EXPECT_EQ(clock.now() - start, 100u);
}

TEST(Delay, PumpsAtLeastOnce) {
  DrivenClock clock;
  SlowPumps services(clock, 0);
  // Even a zero delay pumps once.
  Delay(0);
  EXPECT_EQ(services.pumps, 1);
}

TEST(Delay, TakesTheLongestDelay) {
  DrivenClock clock;
  SlowPumps services(clock, 1000);
  // 65535 ms at 1000 ms a pump needs 66 pumps, since 65 pumps only reach 65000.
  Delay(65535);
  EXPECT_EQ(services.pumps, 66);
}

TEST(Deadline, PassesWhenTheClockReachesIt) {
  DrivenClock clock;
  // DeadlineAfter takes seconds and returns milliseconds on the same clock. The deadline counts as
  // passed from the very millisecond the clock reaches it.
  const auto deadline = DeadlineAfter(120);
  EXPECT_EQ(deadline, clock.now() + 120'000);
  clock.advance(119'999);
  EXPECT_FALSE(DeadlinePassed(deadline));
  clock.advance(1);
  EXPECT_TRUE(DeadlinePassed(deadline));
}

TEST(Deadline, BeforeTheClockStartsIsZeroAndPassedAtOnce) {
  DrivenClock clock(5'000);
  // With the clock at 5000 ms, a deadline 6 s back would fall below zero, so it clamps to 0, which
  // has already passed. 5 s back is exactly 0 and 4 s back is 1000.
  EXPECT_EQ(DeadlineAfter(-6), 0u);
  EXPECT_TRUE(DeadlinePassed(DeadlineAfter(-6)));
  EXPECT_EQ(DeadlineAfter(-5), 0u);
  EXPECT_EQ(DeadlineAfter(-4), 1'000u);
}

}  // namespace
}  // namespace tolv
