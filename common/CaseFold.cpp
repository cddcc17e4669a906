/*
 * Upper-cases Windows-1252 bytes without the machine's locale: ASCII and the accented range move
 * down by 0x20, and four letters map into 0x80..0x9F. UpperText and SameTextNoCase apply this one
 * byte map to whole strings.
 */
#include "common/CaseFold.h"

#include <algorithm>

namespace tolv {

char UpperChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 0x20);
  // à..þ except ÷; then the four letters whose capitals sit in 0x80..0x9F.
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 0x20);
  switch (u) {
    case 0x9A: return static_cast<char>(0x8A);  // š
    case 0x9C: return static_cast<char>(0x8C);  // œ
    case 0x9E: return static_cast<char>(0x8E);  // ž
    case 0xFF: return static_cast<char>(0x9F);  // ÿ
    default: return c;
  }
}

std::string UpperText(std::string_view s) {
  std::string r(s);
  std::transform(r.begin(), r.end(), r.begin(), UpperChar);
  return r;
}

bool SameTextNoCase(std::string_view a, std::string_view b) {
  // With both end iterators given, std::equal returns false when the lengths differ.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return UpperChar(x) == UpperChar(y); });
}

}  // namespace tolv
