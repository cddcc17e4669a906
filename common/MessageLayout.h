#pragma once
// How the message dialog arranges its title, message and buttons (pixels of
// the dialog's client area).
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tolv {

// The message's lines: each piece before a carriage return is a line (an
// empty piece an empty line); the rest after the last one only when not empty.
std::vector<std::string> MessageLines(std::string_view message);

struct MessageLayout {
  bool titleShown = false;
  int titleTop = 0;
  bool memoShown = false;
  int memoTop = 0;
  int memoHeight = 0;
  std::array<bool, 3> buttonShown{};
  std::array<int, 3> buttonLeft{};
  int height = 0;
};

// Heights of the texts as the dialog's fonts draw them, in pixels: the
// title's one line and the whole message once wrapped to the memo's width.
// Zero keeps the design values: a 13-pixel title and 14 pixels a line.
struct MessageTextHeights {
  int title = 0;
  int message = 0;
};

// Buttons show for non-empty captions and pack against the right edge. The
// memo and the dialog grow to hold the whole message.
MessageLayout LayOutMessage(std::string_view title, std::string_view message,
                            const std::array<std::string_view, 3>& captions,
                            MessageTextHeights heights = {});

}  // namespace tolv
