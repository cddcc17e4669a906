/*
 * Computes the progress window's control rectangles from fixed design rectangles, moving the texts
 * beside a square clip or stacking everything under a wide one, then sizes the form to its lowest
 * shown control.
 */
#include "common/ProgressLayout.h"

namespace tolv {

namespace {

constexpr int kFormWidth = 352;
constexpr int kFormHeight = 125;
constexpr ControlRect kAnimation{8, 9, 48, 50};
constexpr ControlRect kTitle{62, 17, 281, 13};
constexpr ControlRect kText{62, 34, 281, 13};
constexpr ControlRect kBar{8, 62, 335, 11};
constexpr ControlRect kTime{14, 87, 230, 13};
constexpr ControlRect kCancel{258, 86, 85, 25};
constexpr int kGap = 4;
constexpr int kBottomMargin = 9;

int Right(const ControlRect& r) { return r.left + r.width; }
int Bottom(const ControlRect& r) { return r.top + r.height; }

}  // namespace

ControlRect AnimationRect(std::uint8_t animation) {
  ControlRect r = kAnimation;
  // Clips 4 and above take a 272 by 60 area; 0 to 3 keep the 48 by 50 design size.
  if (animation >= 4) {
    r.width = 272;
    r.height = 60;
  }
  return r;
}

ProgressLayout LayOutProgress(ProgressMode mode, std::uint8_t animation) {
  const bool bar = mode != ProgressMode::Texts;
  const bool cancel = mode >= ProgressMode::BarAndCancel;
  const bool time = mode == ProgressMode::BarCancelAndTimeLeft;
  ProgressLayout l{AnimationRect(animation), kTitle, kText, kBar, kTime, kCancel,
                   bar, cancel, time, kFormWidth, kFormHeight};
  if (animation <= 3) {
    l.title.left = Right(l.animation) + 5;
    l.text.left = l.title.left;
    if (Right(l.title) > l.formWidth) l.formWidth = Right(l.title) + 8;
  } else {
    // With clip 5 (bottom 69) and every control shown: title top 73, text top 90, bar top 107,
    // cancel top 122, and time top 128, centred on the button.
    l.title.left = l.animation.left;
    l.title.top = Bottom(l.animation) + kGap;
    l.text.left = l.title.left;
    l.text.top = Bottom(l.title) + kGap;
    if (l.barShown) l.bar.top = Bottom(l.text) + kGap;
    if (l.cancelShown) l.cancel.top = Bottom(l.bar) + kGap;
    if (l.timeShown) l.time.top = l.cancel.top + (l.cancel.height - l.time.height) / 2;
  }
  // The form ends 9 pixels below the lowest shown control: a wide clip with bar and Cancel gives
  // 147 + 9 = 156; a square clip with texts only gives 59 + 9 = 68.
  if (l.cancelShown) {
    l.formHeight = Bottom(l.cancel) + kBottomMargin;
  } else if (l.barShown) {
    l.formHeight = Bottom(l.bar) + kBottomMargin;
  } else if (l.title.left == l.animation.left) {
    l.formHeight = Bottom(l.text) + kBottomMargin;
  } else {
    l.formHeight = Bottom(l.animation) + kBottomMargin;
  }
  if (Right(l.title) > l.formWidth) l.formWidth = Right(l.title) + 30;
  return l;
}

}  // namespace tolv
