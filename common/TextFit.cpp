/*
 * Pads, cuts and trims 8-bit texts to fixed widths. Widths pass through ClampWidth, so a negative
 * width acts as 0 and none exceeds kMaxShortText. FitCentre works out a left margin, then relies
 * on Blanks and FitLeft to build the cell.
 */
#include "common/TextFit.h"

#include <algorithm>

namespace tolv {

namespace {
// Negative widths become 0 and widths over 255 become 255, so FitLeft(s, -3) is "" and
// Replicate(1000, '-') is 255 dashes.
int ClampWidth(int w) { return std::clamp(w, 0, static_cast<int>(kMaxShortText)); }
}  // namespace

std::string ShortText(std::string_view s) {
  return std::string(s.substr(0, kMaxShortText));
}

std::string FitLeft(std::string_view s, int w) {
  w = ClampWidth(w);
  std::string r(s.substr(0, static_cast<std::size_t>(w)));
  r.resize(static_cast<std::size_t>(w), ' ');
  return r;
}

std::string FitRight(std::string_view s, int w) {
  w = ClampWidth(w);
  const auto width = static_cast<std::size_t>(w);
  // A text too long keeps its rightmost characters: FitRight("12345", 3) gives "345".
  if (s.size() > width) return std::string(s.substr(s.size() - width));
  return std::string(width - s.size(), ' ') + std::string(s);
}

std::string FitCentre(std::string_view s, int w) {
  w = ClampWidth(w);
  const int len = static_cast<int>(std::min(s.size(), kMaxShortText));
  if (len >= w) return std::string(s.substr(0, static_cast<std::size_t>(w)));
  const int pad = w - len;
  // pad / 2 rounded half to even, then the fixed corrections of the format.
  int left = pad / 2;
  // Traced: pad 7 gives 3, then 4, then back to 3; pad 5 gives 2, stays 2, then drops to 1; pad 1
  // gives 0, raised to 1. So FitCentre("abc", 8) is " abc    ".
  if (pad % 2 == 1 && left % 2 == 1) ++left;
  if (left == 0) left = 1;
  if (left > 1 && pad % 2 == 1) --left;
  // FitLeft cuts or right-pads the margin plus text to exactly w characters.
  return FitLeft(Blanks(left) + std::string(s), w);
}

std::string TruncateText(std::string_view s, int n) {
  return std::string(s.substr(0, static_cast<std::size_t>(ClampWidth(n))));
}

std::string TruncateEllipsis(std::string_view s, int n) {
  if (n < 0) n = 0;
  if (s.size() <= static_cast<std::size_t>(n)) return std::string(s);
  // The " ..." goes after the first n bytes: TruncateEllipsis("abcdef", 3) is "abc ...", four
  // bytes longer than n.
  return ShortText(std::string(s.substr(0, static_cast<std::size_t>(n))) + " ...");
}

std::string Replicate(int n, char ch) {
  return std::string(static_cast<std::size_t>(ClampWidth(n)), ch);
}

std::string Blanks(int n) { return Replicate(n, ' '); }

std::string TrimStart(std::string_view s, char ch) {
  const auto first = s.find_first_not_of(ch);
  // A text made only of ch, or an empty text, gives "".
  return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

std::string TrimEnd(std::string_view s, char ch) {
  const auto last = s.find_last_not_of(ch);
  return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string TrimEnds(std::string_view s, char ch) { return TrimEnd(TrimStart(s, ch), ch); }

int CountOf(char ch, std::string_view s) {
  return static_cast<int>(std::count(s.begin(), s.end(), ch));
}

// Each byte sets bit c % 64 of word c / 64, so 'A' (65) is bit 1 of word 1; repeated members are
// harmless.
CharSet::CharSet(std::string_view members) {
  for (unsigned char c : members) add(c);
}

std::string StripSet(std::string_view s, const CharSet& set) {
  std::string r;
  r.reserve(s.size());
  for (unsigned char c : s)
    if (!set.has(c)) r.push_back(static_cast<char>(c));
  return r;
}

}  // namespace tolv
