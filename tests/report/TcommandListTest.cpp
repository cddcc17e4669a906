/*
 * Checks TcommandList, a bounded list of report records with positions from 1 to Count(). Lines
 * keeps a running total of each record's advance: p7 for a 'T' cell, p2 for an 'L' line feed and
 * nothing for an 'F'. Replace keeps that total in step, and Add refuses records past kMaxRecords.
 */
#include <gtest/gtest.h>

#include "report/TcommandList.h"

namespace tolv {
namespace {

ReportRecord Record(char kind, std::uint8_t p2, std::uint8_t p7, std::string_view text = {}) {
  ReportRecord r;
  r.kind = kind;
  r.setP(2, p2);
  r.setP(7, p7);
  r.setText(text);
  return r;
}

TEST(TcommandListTest, LinesAddTheAdvanceOfLineFeedsAndCells) {
  TcommandList list;
  list.Add(Record('T', 9, 1, "a"));  // a cell advances by p7
  list.Add(Record('T', 0, 0, "b"));
  list.Add(Record('L', 3, 9));   // a line feed by p2
  list.Add(Record('F', 12, 7));  // a font not at all
  EXPECT_EQ(list.Count(), 4);
  // 1 + 0 + 3 + 0 = 4; the cell's p2 of 9 and the font's values add nothing.
  EXPECT_EQ(list.Lines(), 4);

  ReportRecord out;
  ASSERT_TRUE(list.Get(2, out));
  EXPECT_EQ(out.text(), "b");
  // Position 0 and Count() + 1 both fall outside the valid range.
  EXPECT_FALSE(list.Get(0, out));
  EXPECT_FALSE(list.Get(5, out));

  // Position 3 holds the line feed of 3, and the new cell advances 2, so Lines becomes 4 - 3 + 2 =
  // 3.
  ASSERT_TRUE(list.Replace(3, Record('T', 0, 2, "c")));
  EXPECT_EQ(list.Lines(), 3);
  ASSERT_TRUE(list.Get(3, out));
  EXPECT_EQ(out.text(), "c");
  EXPECT_FALSE(list.Replace(5, Record('L', 9, 0)));
  EXPECT_EQ(list.Lines(), 3);

  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Lines(), 0);
}

TEST(TcommandListTest, StopsGrowingAtItsLimit) {
  TcommandList list;
  for (int i = 0; i < TcommandList::kMaxRecords; ++i) ASSERT_TRUE(list.Add(Record('T', 0, 1)));
  EXPECT_FALSE(list.Add(Record('T', 0, 1)));
  EXPECT_EQ(list.Count(), TcommandList::kMaxRecords);
  EXPECT_EQ(list.Lines(), TcommandList::kMaxRecords);
}

}  // namespace
}  // namespace tolv
