/*
 * Checks the fixed-width text helpers: centring, left and right fitting, truncation with and
 * without an ellipsis, trimming, counting and stripping bytes. Widths are capped at 255 and
 * negative widths give empty text.
 */
#include "common/TextFit.h"

#include <gtest/gtest.h>

namespace tolv {
namespace {

TEST(FitCentre, LeftBlanksFollowThePadTable) {
  // The left blanks are not simply half the padding. With a pad of 5 (width 7) one blank goes left
  // and four go right, while a pad of 4 puts two on each side.
  const int expectedLeft[] = {1, 1, 1, 2, 1, 3, 3, 4, 3};
  for (int pad = 1; pad <= 9; ++pad) {
    const int left = expectedLeft[pad - 1];
    EXPECT_EQ(FitCentre("ab", 2 + pad), std::string(left, ' ') + "ab" + std::string(pad - left, ' '))
        << "pad " << pad;
  }
}

TEST(FitCentre, TwoCharactersInWidthsSevenSixAndThree) {
  EXPECT_EQ(FitCentre("ab", 7), " ab    ");
  EXPECT_EQ(FitCentre("ab", 6), "  ab  ");
  EXPECT_EQ(FitCentre("ab", 3), " ab");
  EXPECT_EQ(FitCentre("ab", 2), "ab");
}

TEST(Fit, TooLongTextKeepsItsEndOnTheRightAndItsStartOtherwise) {
  // When the text is too wide, FitRight keeps its last characters while FitLeft and FitCentre keep
  // its first.
  EXPECT_EQ(FitRight("abcdef", 3), "def");
  EXPECT_EQ(FitLeft("abcdef", 3), "abc");
  EXPECT_EQ(FitCentre("abcdef", 3), "abc");
}

TEST(Fit, ShortTextIsPaddedToTheWidth) {
  EXPECT_EQ(FitLeft("ab", 5), "ab   ");
  EXPECT_EQ(FitRight("ab", 5), "   ab");
  EXPECT_EQ(FitLeft("", 0), "");
  EXPECT_EQ(FitRight("ab", 0), "");
}

TEST(Fit, WidthsAreCutAt255AndNegativeWidthsGiveNothing) {
  // A width of 300 is cut to 255 before padding, so each result is exactly 255 long.
  EXPECT_EQ(FitLeft("a", 300).size(), 255u);
  EXPECT_EQ(FitRight("a", 300).size(), 255u);
  EXPECT_EQ(FitCentre("a", 300).size(), 255u);
  EXPECT_EQ(FitLeft("abc", -1), "");
  EXPECT_EQ(Blanks(-4), "");
  EXPECT_EQ(Replicate(3, '-'), "---");
}

TEST(Truncate, CutsAndMarksWhatWasCut) {
  EXPECT_EQ(TruncateText("abcdef", 3), "abc");
  EXPECT_EQ(TruncateText("ab", 3), "ab");
  EXPECT_EQ(TruncateText(std::string(300, 'x'), 400).size(), 255u);
  // TruncateEllipsis adds " ..." only when it has cut something, and the result is still capped at
  // 255: 254 characters plus the mark would make 258.
  EXPECT_EQ(TruncateEllipsis("abcdef", 3), "abc ...");
  EXPECT_EQ(TruncateEllipsis("abc", 3), "abc");
  EXPECT_EQ(TruncateEllipsis(std::string(300, 'x'), 254).size(), 255u);
}

TEST(Trim, RemovesOnlyTheGivenCharacterAtTheChosenEnds) {
  EXPECT_EQ(TrimEnds("xxaxbxx", 'x'), "axb");
  EXPECT_EQ(TrimStart("xxaxbxx", 'x'), "axbxx");
  EXPECT_EQ(TrimEnd("xxaxbxx", 'x'), "xxaxb");
  EXPECT_EQ(TrimEnds("xxx", 'x'), "");
  EXPECT_EQ(TrimEnds(" a ", 'x'), " a ");
}

TEST(CountAndStrip, WorkOnEightBitCharacters) {
  // Bytes above 0x7F are counted and stripped as single characters, just like ASCII.
  EXPECT_EQ(CountOf('\xF1', "a\xF1" "b\xF1"), 2);
  EXPECT_EQ(CountOf(';', ""), 0);
  EXPECT_EQ(StripSet("a-b.c\xF1", CharSet("-.\xF1")), "abc");
  EXPECT_EQ(StripSet("a-b", CharSet()), "a-b");
}

}  // namespace
}  // namespace tolv
