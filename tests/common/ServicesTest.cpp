/*
 * Checks the cursor stack, the message-pump throttle and Translate. A RecordingServices notes the
 * shown cursor and counts pumps, and a DrivenClock makes the pump timing depend only on the test.
 */
#include "common/Services.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/DrivenClock.h"
#include "support/RecordingServices.h"

namespace tolv {
namespace {

using testing::DrivenClock;
using testing::RecordingServices;

TEST(CursorStack, PopOnAnEmptyStackChangesNothing) {
  RecordingServices services;
  services.cursor = CursorShape::Hand;
  ASSERT_EQ(CursorDepth(), 0u);
  // Popping with nothing saved leaves both the shown cursor and the depth as they were.
  PopCursor();
  EXPECT_EQ(services.cursor, CursorShape::Hand);
  EXPECT_EQ(CursorDepth(), 0u);
}

TEST(CursorStack, PopsRestoreTheCursorsInReverseOrder) {
  RecordingServices services;
  services.cursor = CursorShape::Hand;
  // BusyCursor and ArrowCursor each save the current shape before changing it, and PushCursor
  // saves without changing it. So three calls leave a depth of 3, and each pop restores the shape
  // that was in force before the matching push.
  BusyCursor();
  EXPECT_EQ(services.cursor, CursorShape::Busy);
  ArrowCursor();
  EXPECT_EQ(services.cursor, CursorShape::Arrow);
  PushCursor();
  EXPECT_EQ(CursorDepth(), 3u);
  PopCursor();
  EXPECT_EQ(services.cursor, CursorShape::Arrow);
  PopCursor();
  EXPECT_EQ(services.cursor, CursorShape::Busy);
  PopCursor();
  EXPECT_EQ(services.cursor, CursorShape::Hand);
  EXPECT_EQ(CursorDepth(), 0u);
}

TEST(CursorStack, ScopePopsOnTheWayOutOfAnError) {
  RecordingServices services;
  services.cursor = CursorShape::Hand;
  // The cursor scope pops when it is left, so the cursor comes back even when the guarded work
  // throws.
  EXPECT_THROW(
      {
        BusyCursorScope busy;
        EXPECT_EQ(services.cursor, CursorShape::Busy);
        throw std::runtime_error("read failed");
      },
      std::runtime_error);
  EXPECT_EQ(services.cursor, CursorShape::Hand);
  EXPECT_EQ(CursorDepth(), 0u);
}

TEST(PumpMessages, PumpsAtMostOnceEveryFifteenMilliseconds) {
  DrivenClock clock;
  RecordingServices services;
  // PumpMessagesNow always pumps. PumpMessages pumps only once 15 ms have passed since the last
  // pump: after 14 ms nothing happens, at 15 ms it pumps, and a second call at the same instant
  // does not.
  PumpMessagesNow();
  ASSERT_EQ(services.pumps, 1);
  for (int i = 0; i < 14; ++i) {
    clock.advance(1);
    PumpMessages();
  }
  EXPECT_EQ(services.pumps, 1);
  clock.advance(1);
  PumpMessages();
  EXPECT_EQ(services.pumps, 2);
  PumpMessages();
  EXPECT_EQ(services.pumps, 2);
  PumpMessagesNow();
  EXPECT_EQ(services.pumps, 3);
}

TEST(Translate, GivesTheTextBackWithoutADictionary) {
  // With no dictionary loaded, the text comes back unchanged.
  EXPECT_EQ(Translate("Restan ..."), "Restan ...");
}

}  // namespace
}  // namespace tolv
