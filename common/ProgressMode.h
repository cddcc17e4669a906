#pragma once
// What the progress window shows, and the animation the long loops play in it.
#include <cstdint>

namespace tolv {

// Besides its title and text; the values are those the window has always taken.
enum class ProgressMode : int { Texts = 0, Bar = 1, BarAndCancel = 2, BarCancelAndTimeLeft = 3 };

// Animation clips: 0 none, 1..3 small square ones (searching), 4..8 wide flat
// ones (copying, moving, deleting). Layout, text import and export play 5,
// copying one file.
inline constexpr std::uint8_t kCopyFileClip = 5;

}  // namespace tolv
