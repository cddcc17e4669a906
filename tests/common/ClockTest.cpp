#include "common/Clock.h"

#include <gtest/gtest.h>

namespace tolv {
namespace {

TEST(ClockTest, TheCoarseReadingIsTheSameClock) {
  const std::uint64_t coarse = CoarseMilliseconds();
  const std::uint64_t steady = SteadyMilliseconds();
  // It lags by its grain (a scheduler tick), never runs ahead, and counts
  // from the same origin.
  EXPECT_LE(coarse, steady);
  EXPECT_LT(steady - coarse, 1000u);

  SetClockForTesting([] { return std::uint64_t{123456}; });
  EXPECT_EQ(CoarseMilliseconds(), 123456u);
  SetClockForTesting(nullptr);
}

}  // namespace
}  // namespace tolv
