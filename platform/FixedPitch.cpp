#include "platform/FixedPitch.h"

namespace tolv {

bool IsFixedPitch(Canvas& canvas) {
  try {
    const int narrow = canvas.textWidth("hkglyfglufluf 1");
    const int wide = canvas.textWidth("LKhj\xF1jHLH  hj 4");
    // A canvas that measures nothing has no font to judge.
    return narrow > 0 && narrow == wide;
  } catch (...) {
    return false;
  }
}

}  // namespace tolv
