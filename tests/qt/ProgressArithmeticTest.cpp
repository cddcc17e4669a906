/*
 * Checks the widget-free arithmetic of the progress dialog. LayOutProgress places the title, text,
 * bar, cancel and time controls for a mode and an animation clip. AnimationRect sizes the clip by
 * its number. ProgressPercent and SecondsLeft turn counts and elapsed time into the figures shown.
 */
#include <gtest/gtest.h>

#include "common/ProgressEstimate.h"
#include "common/ProgressLayout.h"

namespace tolv {
namespace {

// One expected layout: mode and clip in, then the title and text rectangles, the control tops,
// which controls show, and the form height.
struct LayoutCase {
  int mode;
  std::uint8_t animation;
  ControlRect title, text;
  int barTop, cancelTop, timeTop;
  bool bar, cancel, time;
  int height;
};

// Clips 0 to 3 are square, with title and text beside them at x 61. Clips 4 and up are wide, with
// title and text below them at y 73. Each mode from 0 to 3 shows one more of bar, cancel and time,
// and a hidden control keeps its base top.
TEST(ProgressLayoutTest, PlacesControlsBesideSquareClipsAndBelowWideOnes) {
  const ControlRect besideTitle{61, 17, 281, 13}, besideText{61, 34, 281, 13};
  const ControlRect belowTitle{8, 73, 281, 13}, belowText{8, 90, 281, 13};
  const LayoutCase cases[] = {
      {0, 0, besideTitle, besideText, 62, 86, 87, false, false, false, 68},
      {1, 0, besideTitle, besideText, 62, 86, 87, true, false, false, 82},
      {2, 2, besideTitle, besideText, 62, 86, 87, true, true, false, 120},
      {3, 3, besideTitle, besideText, 62, 86, 87, true, true, true, 120},
      {0, 5, belowTitle, belowText, 62, 86, 87, false, false, false, 112},
      {1, 5, belowTitle, belowText, 107, 86, 87, true, false, false, 127},
      {2, 4, belowTitle, belowText, 107, 122, 87, true, true, false, 156},
      {3, 8, belowTitle, belowText, 107, 122, 128, true, true, true, 156},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " animation " << int(c.animation));
    const ProgressLayout l = LayOutProgress(static_cast<ProgressMode>(c.mode), c.animation);
    EXPECT_EQ(l.title, c.title);
    EXPECT_EQ(l.text, c.text);
    EXPECT_EQ(l.bar.top, c.barTop);
    EXPECT_EQ(l.cancel.top, c.cancelTop);
    EXPECT_EQ(l.time.top, c.timeTop);
    EXPECT_EQ(l.barShown, c.bar);
    EXPECT_EQ(l.cancelShown, c.cancel);
    EXPECT_EQ(l.timeShown, c.time);
    EXPECT_EQ(l.formHeight, c.height);
    EXPECT_EQ(l.formWidth, 352);
  }
}

TEST(ProgressLayoutTest, ClipSizesFollowTheirClass) {
  EXPECT_EQ(AnimationRect(0), (ControlRect{8, 9, 48, 50}));
  EXPECT_EQ(AnimationRect(3), (ControlRect{8, 9, 48, 50}));
  EXPECT_EQ(AnimationRect(4), (ControlRect{8, 9, 272, 60}));
}

TEST(ProgressEstimateTest, PercentTruncatesWithoutOverflow) {
  EXPECT_EQ(ProgressPercent(0, 10), 0u);
  EXPECT_EQ(ProgressPercent(1, 3), 33u);
  EXPECT_EQ(ProgressPercent(99, 100), 99u);
  // 100 times 4,294,967,295 does not fit in 32 bits, so the expected 100 needs the product not to
  // wrap. When done exceeds total, the percent goes above 100.
  EXPECT_EQ(ProgressPercent(4'294'967'295u, 4'294'967'295u), 100u);
  EXPECT_EQ(ProgressPercent(4'000'000'000u, 2'000'000'000u), 200u);
}

// Elapsed time is rounded to whole seconds, scaled by total over done and rounded, and then the
// elapsed part is taken off. For example, 4,000,000 s at 4,000,000,000 of 4,294,967,295 projects
// 4,294,967 s, leaving 294,967.
TEST(ProgressEstimateTest, SecondsLeftRoundsHalvesToEven) {
  struct Case {
    std::uint32_t done, total, elapsedMs;
    std::int64_t left;
  } const cases[] = {
      {0, 100, 50'000, 0},      // nothing done: no estimate
      {50, 100, 10'000, 10},    // half way after 10 s
      {1, 3, 1'000, 2},
      {2, 5, 1'000, 1},         // 2.5 s projected rounds to 2
      {2, 5, 2'500, 3},         // 2.5 s elapsed rounds to 2; 5 projected
      {2, 5, 3'500, 6},         // 3.5 s elapsed rounds to 4; 10 projected
      {10, 100, 499, 0},        // under half a second counts as none
      {4'000'000'000u, 4'294'967'295u, 4'000'000'000u, 294'967},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SecondsLeft(c.done, c.total, c.elapsedMs), c.left)
        << c.done << "/" << c.total << " after " << c.elapsedMs << " ms";
  }
}

}  // namespace
}  // namespace tolv
