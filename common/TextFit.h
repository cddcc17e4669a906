#pragma once
// Fixed-width text fitting shared by the screen, the printer and export, so a
// cell of n characters holds the same text everywhere. Texts are 8-bit bytes;
// widths are in characters (0..255) and results are cut at 255.
#include <string>
#include <string_view>

namespace tolv {

inline constexpr std::size_t kMaxShortText = 255;

std::string FitLeft(std::string_view s, int w);
std::string FitRight(std::string_view s, int w);
std::string FitCentre(std::string_view s, int w);
std::string TruncateText(std::string_view s, int n);
std::string TruncateEllipsis(std::string_view s, int n);
std::string Replicate(int n, char ch);
std::string Blanks(int n);
std::string TrimEnds(std::string_view s, char ch);
std::string TrimStart(std::string_view s, char ch);
std::string TrimEnd(std::string_view s, char ch);
int CountOf(char ch, std::string_view s);

// A set of 8-bit characters; an empty set strips nothing.
class CharSet {
public:
  CharSet() = default;
  CharSet(std::string_view members);
  void add(unsigned char c) { bits_[c / 64] |= (1ull << (c % 64)); }
  bool has(unsigned char c) const { return (bits_[c / 64] >> (c % 64)) & 1u; }
private:
  unsigned long long bits_[4] = {0, 0, 0, 0};
};
std::string StripSet(std::string_view s, const CharSet& set);

// Cuts a text to the 255 bytes a short text may hold.
std::string ShortText(std::string_view s);

}  // namespace tolv
