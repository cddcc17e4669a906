/*
 * Checks the number-to-text helpers with dotted thousands and comma decimals, which SetUp
 * installs, and the inclusive range helpers. saved_ is copied at construction, before SetUp runs,
 * so TearDown puts back the process's own separators rather than the test's.
 */
#include "common/Numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "common/FormatSettings.h"

namespace tolv {
namespace {

// Sets the separators the expectations are written with and puts the
// process-wide ones back afterwards.
class NumbersTest : public ::testing::Test {
protected:
  void SetUp() override {
    Formats().thousandSeparator = '.';
    Formats().decimalSeparator = ',';
  }
  void TearDown() override { Formats() = saved_; }

private:
  FormatSettings saved_ = Formats();
};

TEST_F(NumbersTest, IntToStrSepGroupsThreeDigitsFromTheRight) {
  const struct {
    std::int64_t n;
    const char* text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {-999, "-999"},
      {1000, "1.000"},
      {-1234, "-1.234"},
      {1234567, "1.234.567"},
      {std::numeric_limits<std::int64_t>::min(), "-9.223.372.036.854.775.808"},
      {std::numeric_limits<std::int64_t>::max(), "9.223.372.036.854.775.807"},
  };
  // Digits are grouped in threes from the right, with the sign kept outside the groups. The int64
  // minimum, whose magnitude does not fit in int64, must still come out whole.
  for (const auto& c : cases) EXPECT_EQ(IntToStrSep(c.n), c.text) << c.n;
}

// Rounding goes half away from zero on the value the double actually holds. A result that rounds
// to zero loses its minus sign, so -0.001 at two decimals is "0,00". Rounding can add a digit and
// a group: 999999.5 becomes "1.000.000".
TEST_F(NumbersTest, FormatNumberGroupsRoundsAndAddsDecimals) {
  const struct {
    double x;
    int decimals;
    const char* text;
  } cases[] = {
      {1234567.891, 2, "1.234.567,89"},
      {999, 0, "999"},
      {0.4, 0, "0"},
      {-1234.5, 1, "-1.234,5"},
      {-0.001, 2, "0,00"},
      {0.125, 2, "0,13"},  // exact half: away from zero
      {-2.5, 0, "-3"},
      {1.005, 2, "1,00"},  // the double lies just below the half
      {999999.5, 0, "1.000.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.x, c.decimals), c.text) << c.x;
}

// Rounds like FormatNumber but without grouping: -0.5 rounds away to "-1", and zeros fill the
// decimals, so 3 becomes "3,000".
TEST_F(NumbersTest, FloatToFixedHasNoThousandsSeparators) {
  EXPECT_EQ(FloatToFixed(1234567.891, 2), "1234567,89");
  EXPECT_EQ(FloatToFixed(-0.5, 0), "-1");
  EXPECT_EQ(FloatToFixed(-0.0001, 1), "0,0");
  EXPECT_EQ(FloatToFixed(3, 3), "3,000");
}

TEST_F(NumbersTest, SeparatorsFollowTheProcessWideFormats) {
  Formats().thousandSeparator = ',';
  Formats().decimalSeparator = '.';
  EXPECT_EQ(IntToStrSep(-1234), "-1,234");
  EXPECT_EQ(FormatNumber(1234.5, 2), "1,234.50");
  EXPECT_EQ(FloatToFixed(1234.5, 1), "1234.5");
}

TEST(Ranges, BoundsAreInclusive) {
  EXPECT_TRUE(InRange(0, 0, 2));
  EXPECT_TRUE(InRange(2, 0, 2));
  EXPECT_FALSE(InRange(3, 0, 2));
  EXPECT_FALSE(InRange(-1, 0, 2));
  // ValueInRangeOr gives the value when it lies within the bounds and the fallback otherwise.
  EXPECT_EQ(ValueInRangeOr(5, 1, 0, 2), 1);
  EXPECT_EQ(ValueInRangeOr(2, 1, 0, 2), 2);
}

}  // namespace
}  // namespace tolv
