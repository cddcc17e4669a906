/*
 * Converts between Windows-1252 bytes and Unicode. Bytes outside 0x80..0x9F equal their code
 * point, and those 32 go through the kHigh table in both directions. AppendUtf8 writes UTF-8 and
 * ConvertUtf8 reads it, checking each sequence and, by its exactly flag, either writing '?' for a
 * character the code page lacks or failing.
 */
#include "common/Win1252.h"

#include <array>

namespace tolv {

namespace {

// 0x80..0x9F; the five holes of the code page map to the C1 controls of the same value.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are enough, since every value from a byte or the table is below 0x10000: 0xE9 gives
// C3 A9 and 0x20AC gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Declared ahead so Utf8ToWin1252Exactly, defined above it, can call it.
bool ConvertUtf8(std::string_view utf8, std::string& out, bool exactly);

}  // namespace

char32_t Win1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return byte;
}

std::optional<unsigned char> UnicodeToWin1252(char32_t cp) {
  // 0x80..0x9F are not in this range, so such a value has a byte only where the table holds it at
  // its own place: 0x81 gives 0x81, but 0x80 gives nothing.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == cp) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

std::string Win1252ToUtf8(std::string_view bytes) {
  std::string out;
  // Each byte becomes one to three UTF-8 bytes; the reservation is only a starting size.
  out.reserve(bytes.size() + bytes.size() / 4);
  for (unsigned char c : bytes) AppendUtf8(out, Win1252ToUnicode(c));
  return out;
}

std::optional<std::string> Utf8ToWin1252(std::string_view utf8) {
  std::string out;
  if (!Utf8ToWin1252(utf8, out)) return std::nullopt;
  return out;
}

std::optional<std::string> Utf8ToWin1252Exactly(std::string_view utf8) {
  std::string out;
  if (!ConvertUtf8(utf8, out, true)) return std::nullopt;
  return out;
}

std::size_t Utf8CharLength(unsigned char lead) {
  // Continuation bytes and leads such as 0xC0, 0xC1 or 0xF5..0xFF count as one byte, so a walk
  // over any text always moves forward.
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  return 1;
}

std::string_view Utf8Prefix(std::string_view utf8, std::size_t maxChars) {
  std::size_t at = 0;
  for (std::size_t n = 0; n < maxChars && at < utf8.size(); ++n)
    at += Utf8CharLength(static_cast<unsigned char>(utf8[at]));
  return utf8.substr(0, at);
}

bool Utf8ToWin1252(std::string_view utf8, std::string& out) { return ConvertUtf8(utf8, out, false); }

namespace {

bool ConvertUtf8(std::string_view utf8, std::string& out, bool exactly) {
  // out is cleared but keeps its storage, which the reserve then sizes for at most one byte per
  // input byte.
  out.clear();
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    // Text is mostly ASCII: runs of it are copied whole.
    std::size_t ascii = i;
    while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80) ++ascii;
    out.append(utf8.substr(i, ascii - i));
    i = ascii;
    if (i == utf8.size()) break;
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) { cp = lead; }
    else if (lead >= 0xC2 && lead <= 0xDF) { extra = 1; cp = lead & 0x1F; }
    else if (lead >= 0xE0 && lead <= 0xEF) { extra = 2; cp = lead & 0x0F; }
    else if (lead >= 0xF0 && lead <= 0xF4) { extra = 3; cp = lead & 0x07; }
    else return false;
    // A lead needing extra continuation bytes must have them all in the text: a lone C3 at the end
    // fails.
    if (i + static_cast<std::size_t>(extra) >= utf8.size() && extra > 0) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      // Each continuation byte must be 10xxxxxx and adds six bits: C3 A9 gives (0x03 << 6) | 0x29
      // = 0xE9.
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not UTF-8.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    // Two-byte overlongs never get here, as leads start at 0xC2. A character with no byte, such as
    // 0x4E00, becomes '?', or fails the whole conversion when exactly is set.
    const auto byte = UnicodeToWin1252(cp);
    if (!byte && exactly) return false;
    out.push_back(byte ? static_cast<char>(*byte) : '?');
    // Moves past the lead and all its continuation bytes.
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

}  // namespace

}  // namespace tolv
