#include "common/Rounding.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tolv {
namespace {

TEST(RoundDiv, RoundsToNearestWithHalvesToEven) {
  struct Case {
    std::int64_t num, den, expected;
  };
  const Case cases[] = {
      {5, 2, 2},   {7, 2, 4},   {1, 2, 0},   {3, 2, 2},     // halves go to the even neighbour
      {-5, 2, -2}, {-7, 2, -4}, {-1, 2, 0},                  // on both sides of zero
      {9, 4, 2},   {11, 4, 3},  {2, 3, 1},   {-2, 3, -1},   // not a half: nearest
      {5, -2, -2}, {-5, -2, 2}, {12, 4, 3},  {0, 7, 0},
      {400, 75, 5},  // 5.33
  };
  for (const Case& c : cases)
    EXPECT_EQ(RoundDiv(c.num, c.den), c.expected) << c.num << " / " << c.den;
}

TEST(RoundDiv, RefusesZeroDivisor) { EXPECT_THROW(RoundDiv(1, 0), std::domain_error); }

}  // namespace
}  // namespace tolv
