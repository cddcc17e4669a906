/*
 * Computes where a message box puts its title, memo and up to three buttons, and how tall it is,
 * from fixed pixel sizes and optional measured text heights.
 */
#include "common/MessageLayout.h"

#include <algorithm>

namespace tolv {

namespace {

constexpr std::array<int, 3> kButtonLeft{56, 141, 226};
constexpr int kButtonWidth = 75;
constexpr int kButtonGap = 10;
constexpr int kLineHeight = 14;
constexpr int kTitleHeight = 13;
constexpr int kTitleGap = 6;  // between the title's foot and the memo
constexpr int kEmptyMemoHeight = 30;
constexpr int kPanelHeight = 35;
constexpr int kFrameAllowance = 35;

}  // namespace

// Splits at each carriage return: a trailing '\r' adds no empty last line, "a\r\rb" yields an
// empty middle line, and an empty message yields no lines.
std::vector<std::string> MessageLines(std::string_view message) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t cr = message.find('\r'); cr != std::string_view::npos;
       cr = message.find('\r', start)) {
    lines.emplace_back(message.substr(start, cr - start));
    start = cr + 1;
  }
  if (start < message.size()) lines.emplace_back(message.substr(start));
  return lines;
}

MessageLayout LayOutMessage(std::string_view title, std::string_view message,
                            const std::array<std::string_view, 3>& captions,
                            MessageTextHeights heights) {
  MessageLayout l;
  l.titleShown = !title.empty();
  l.titleTop = message.empty() ? 23 : 7;
  const int titleHeight = heights.title > 0 ? heights.title : kTitleHeight;
  // With a title the memo starts at 26 or lower down; a measured title 20 high moves it to
  // 7+20+6=33.
  l.memoTop = l.titleShown ? std::max(26, 7 + titleHeight + kTitleGap) : 7;
  l.memoShown = !message.empty();
  const std::size_t lines = MessageLines(message).size();
  if (lines == 0)
    l.memoHeight = kEmptyMemoHeight;
  else if (heights.message > 0)
    l.memoHeight = heights.message;
  else
    l.memoHeight = static_cast<int>(lines) * kLineHeight;
  l.buttonLeft = kButtonLeft;
  // Buttons are placed right to left from the rightmost slot, so the shown ones close up to the
  // right: with captions only for 0 and 2, button 2 stays at 226 and button 0 moves to 141.
  int position = kButtonLeft[2];
  for (int i = 2; i >= 0; --i) {
    l.buttonShown[i] = !captions[i].empty();
    if (!l.buttonShown[i]) continue;
    l.buttonLeft[i] = position;
    position -= kButtonWidth + kButtonGap;
  }
  // One message line under a title of default height gives 26+14+35+35=110.
  l.height = l.memoTop + l.memoHeight + kPanelHeight + kFrameAllowance;
  return l;
}

}  // namespace tolv
