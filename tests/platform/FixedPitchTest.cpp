/*
 * Checks that IsFixedPitch tells a fixed-pitch canvas from a proportional one, and that it answers
 * false when textWidth throws or measures every text as 0 wide.
 */
#include "platform/FixedPitch.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/FixedMetricsCanvas.h"

namespace tolv {
namespace {

TEST(IsFixedPitch, TellsFixedFromProportionalFonts) {
  // Only the second argument differs: false gives the fixed canvas and true the proportional one.
  FixedMetricsCanvas fixed(96, false);
  FixedMetricsCanvas proportional(96, true);
  EXPECT_TRUE(IsFixedPitch(fixed));
  EXPECT_FALSE(IsFixedPitch(proportional));
}

// A canvas that cannot measure: throws, or answers nothing.
class BrokenCanvas : public FixedMetricsCanvas {
public:
  explicit BrokenCanvas(bool throws) : throws_(throws) {}
  int textWidth(std::string_view) override {
    if (throws_) throw std::runtime_error("no font");
    return 0;
  }

private:
  bool throws_;
};

TEST(IsFixedPitch, IsFalseWhenTheCanvasCannotMeasure) {
  BrokenCanvas throwing(true);
  BrokenCanvas silent(false);
  EXPECT_FALSE(IsFixedPitch(throwing));
  EXPECT_FALSE(IsFixedPitch(silent));
}

}  // namespace
}  // namespace tolv
