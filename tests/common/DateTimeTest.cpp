/*
 * Checks how SecondsToTime splits a count of seconds, how TimeToStr follows the long time format
 * and separator, and YearOf. The fixture restores the process-wide formats after each test.
 */
#include "common/DateTime.h"

#include <gtest/gtest.h>

#include "common/FormatSettings.h"

namespace tolv {
namespace {

TEST(SecondsToTime, SplitsSecondsAndCapsHoursAt23) {
  const struct {
    std::int64_t n;
    TimeOfDay time;
  } cases[] = {
      {0, {0, 0, 0}},
      {-5, {0, 0, 0}},
      {59, {0, 0, 59}},
      {3661, {1, 1, 1}},
      {86399, {23, 59, 59}},
      {90061, {23, 1, 1}},  // 25:01:01
  };
  // Negative counts clamp to midnight. Past a day the hours stop at 23, while minutes and seconds
  // still come from the remainder: 90061 is 25 h 1 min 1 s and gives 23:01:01.
  for (const auto& c : cases) EXPECT_EQ(SecondsToTime(c.n), c.time) << c.n;
}

class TimeToStrTest : public ::testing::Test {
protected:
  void TearDown() override { Formats() = saved_; }

private:
  FormatSettings saved_ = Formats();
};

TEST_F(TimeToStrTest, FollowsTheLongTimeFormatAndSeparator) {
  Formats().longTimeFormat = "hh:nn:ss";
  Formats().timeSeparator = ':';
  EXPECT_EQ(TimeToStr({1, 2, 3}), "01:02:03");
  EXPECT_EQ(TimeToStr({23, 59, 59}), "23:59:59");
  Formats().timeSeparator = '.';
  EXPECT_EQ(TimeToStr({1, 2, 3}), "01.02.03");
  // 'h' drops the leading zero, ':' still becomes the configured '.', and 'S' writes the seconds
  // unpadded, so 1:02:03 reads "1.02 3".
  Formats().longTimeFormat = "h:nn S";
  EXPECT_EQ(TimeToStr({1, 2, 3}), "1.02 3");
}

TEST(YearOf, GivesTheYear) {
  using namespace std::chrono;
  EXPECT_EQ(YearOf(year_month_day{year{2024}, month{2}, day{29}}), 2024);
}

}  // namespace
}  // namespace tolv
