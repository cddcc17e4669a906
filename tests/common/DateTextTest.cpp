/*
 * Checks that DateToStr writes a date by the process-wide short date format and separator. The
 * fixture saves those settings on construction and restores them after each test.
 */
#include "common/DateText.h"

#include <gtest/gtest.h>

#include "common/FormatSettings.h"

namespace tolv {
namespace {

class DateToStrTest : public ::testing::Test {
protected:
  void TearDown() override { Formats() = saved_; }

private:
  FormatSettings saved_ = Formats();
};

TEST_F(DateToStrTest, FollowsTheShortDateFormatAndSeparator) {
  using namespace std::chrono;
  const year_month_day date{year(2026), month(3), day(7)};
  const struct {
    const char* format;
    char separator;
    const char* text;
  } cases[] = {
      {"dd/mm/yyyy", '/', "07/03/2026"},
      {"d/m/yy", '/', "7/3/26"},
      {"dd/mm/yyyy", '-', "07-03-2026"},
      {"yyyy-mm-dd", '/', "2026-03-07"},
      {"DD.MM.YYYY", '/', "07.03.2026"},
  };
  // A '/' in the format becomes the configured separator, while '-' and '.' stay as written.
  // Format letters match in either case, so "DD.MM.YYYY" gives "07.03.2026".
  for (const auto& c : cases) {
    Formats().shortDateFormat = c.format;
    Formats().dateSeparator = c.separator;
    EXPECT_EQ(DateToStr(date), c.text) << c.format;
  }
  Formats().shortDateFormat = "dd/mm/yyyy";
  Formats().dateSeparator = '/';
  EXPECT_EQ(DateToStr(year_month_day{year(1999), month(12), day(31)}), "31/12/1999");
}

}  // namespace
}  // namespace tolv
