#pragma once
#include "platform/Canvas.h"

namespace tolv {

// True when the canvas's current font gives two probe texts of 15 characters,
// one of narrow and one of wide letters, the same width; false on any error.
bool IsFixedPitch(Canvas& canvas);

}  // namespace tolv
