#pragma once
// Where the progress window puts its controls for a mode and an animation clip.
// All values are pixels of the window's client area.
#include <cstdint>

#include "common/ProgressMode.h"

namespace tolv {

struct ControlRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ControlRect&, const ControlRect&) = default;
};

struct ProgressLayout {
  ControlRect animation, title, text, bar, time, cancel;
  bool barShown = false;
  bool cancelShown = false;
  bool timeShown = false;
  int formWidth = 0;
  int formHeight = 0;
};

// The size the animation control takes for a clip: 0 keeps the design size,
// 1..3 are small square clips, 4 and above wide flat ones.
ControlRect AnimationRect(std::uint8_t animation);

// Each mode adds to the one before: the bar, the Cancel button, the time left.
// Square clips keep the texts beside the animation; wide clips stack texts,
// bar, button and time below it, 4 pixels apart.
ProgressLayout LayOutProgress(ProgressMode mode, std::uint8_t animation);

}  // namespace tolv
