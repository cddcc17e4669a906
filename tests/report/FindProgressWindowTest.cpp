/*
 * Checks that the search progress window opens only once a search has run half a second on the
 * driven clock. It also checks that the window follows progress as a fraction of the total, that
 * cancelling makes Continue return false, and that it closes only a window it opened itself.
 * RecordingServices logs the opens, closes, event pumps and progress values involved.
 */
#include "report/FindProgressWindow.h"
#include "common/ProgressMode.h"

#include <gtest/gtest.h>

#include "support/DrivenClock.h"
#include "support/RecordingServices.h"

namespace tolv {
namespace {

using testing::DrivenClock;
using testing::RecordingServices;

TEST(FindProgressWindowTest, AShortSearchShowsNoWindowButKeepsTheWindowAlive) {
  DrivenClock clock;
  RecordingServices services;
  {
    FindProgressWindow progress;
    for (int page = 0; page < 50; ++page) {
      // Fifty steps of 9 ms add up to 450 ms, short of the half second, yet Continue still pumps
      // events along the way.
      clock.advance(9);
      EXPECT_TRUE(progress.Continue(page, 100));
    }
  }
  EXPECT_TRUE(services.opened.empty());
  EXPECT_EQ(services.closes, 0);
  EXPECT_GT(services.pumps, 0);
}

TEST(FindProgressWindowTest, PastHalfASecondTheWindowOpensFollowsAndCancels) {
  DrivenClock clock;
  RecordingServices services;
  {
    FindProgressWindow progress;
    EXPECT_TRUE(progress.Continue(10, 1000));
    clock.advance(499);
    EXPECT_TRUE(progress.Continue(20, 1000));
    EXPECT_TRUE(services.opened.empty());
    // This reaches 500 ms, so the window opens on this call, already showing 500 of 1000 as half
    // the bar.
    clock.advance(1);
    EXPECT_TRUE(progress.Continue(500, 1000));
    ASSERT_EQ(services.opened.size(), 1u);
    EXPECT_EQ(services.opened[0].mode, 2);  // a bar and Cancel
    EXPECT_EQ(services.done * 2, services.opened[0].total);
    EXPECT_TRUE(progress.Progress()(750, 1000));
    EXPECT_EQ(services.done * 4, services.opened[0].total * 3);
    services.progressCancel();
    // Once the services report Cancel, Continue returns false, and leaving the scope closes the
    // one window this search opened.
    EXPECT_FALSE(progress.Continue(800, 1000));
  }
  EXPECT_EQ(services.closes, 1);
  EXPECT_EQ(services.opened.size(), 1u);
}

TEST(FindProgressWindowTest, AWindowAlreadyOpenIsNeitherCancelledNorClosedByTheSearch) {
  DrivenClock clock;
  RecordingServices services;
  ProgressOpen(ProgressMode::Bar, 0, 10, "Otro", "");
  services.cancelled = true;
  {
    // A window opened elsewhere is already showing and already flagged cancelled; the search
    // neither stops on that flag nor closes that window.
    FindProgressWindow progress(0);
    EXPECT_TRUE(progress.Continue(1, 2));
  }
  EXPECT_TRUE(services.progressIsOpen);
  EXPECT_EQ(services.closes, 0);
}

}  // namespace
}  // namespace tolv
