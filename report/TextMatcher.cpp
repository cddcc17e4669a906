#include "report/TextMatcher.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/Win1252.h"

namespace tolv {

namespace {

constexpr std::size_t kMaxCellText = 255;

constexpr std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> t{};
  for (std::size_t b = 0; b < t.size(); ++b) t[b] = static_cast<unsigned char>(b);
  for (std::size_t b = 'A'; b <= 'Z'; ++b) t[b] = static_cast<unsigned char>(b - 'A' + 'a');
  const auto range = [&t](std::size_t from, std::size_t to, char base) {
    for (std::size_t b = from; b <= to; ++b) t[b] = static_cast<unsigned char>(base);
  };
  range(0xC0, 0xC5, 'a');  // ÀÁÂÃÄÅ
  range(0xE0, 0xE5, 'a');
  range(0xC8, 0xCB, 'e');  // ÈÉÊË
  range(0xE8, 0xEB, 'e');
  range(0xCC, 0xCF, 'i');  // ÌÍÎÏ
  range(0xEC, 0xEF, 'i');
  range(0xD2, 0xD6, 'o');  // ÒÓÔÕÖ
  range(0xF2, 0xF6, 'o');
  range(0xD9, 0xDC, 'u');  // ÙÚÛÜ
  range(0xF9, 0xFC, 'u');
  t[0xC7] = t[0xE7] = 'c';                          // Ç ç
  t[0xD1] = t[0xF1] = 'n';                          // Ñ ñ
  t[0xD8] = t[0xF8] = 'o';                          // Ø ø
  t[0xDD] = t[0xFD] = t[0xFF] = t[0x9F] = 'y';      // Ý ý ÿ Ÿ
  t[0x8A] = t[0x9A] = 's';                          // Š š
  t[0x8E] = t[0x9E] = 'z';                          // Ž ž
  t[0x8C] = 0x9C;                                   // Œ œ
  t[0xC6] = 0xE6;                                   // Æ æ
  t[0xD0] = 0xF0;                                   // Ð ð
  t[0xDE] = 0xFE;                                   // Þ þ
  t[0xA0] = ' ';                                    // no-break space
  return t;
}

constexpr std::array<unsigned char, 256> kFold = MakeFoldTable();

std::size_t FoldInto(std::string_view text, char* out) {
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>(kFold[static_cast<unsigned char>(text[i])]);
  return n;
}

}  // namespace

std::string FoldForSearch(std::string_view text) {
  std::string folded(text.size(), '\0');
  FoldInto(text, folded.data());
  return folded;
}

TextMatcher::TextMatcher(std::string_view needleUtf8, MatchMode mode) : mode_(mode) {
  // A character the code page lacks comes back as '?': no cell can hold it.
  if (!Utf8ToWin1252(needleUtf8, needle_) ||
      std::count(needle_.begin(), needle_.end(), '?') !=
          std::count(needleUtf8.begin(), needleUtf8.end(), '?')) {
    needle_.clear();
  }
  if (mode_ == MatchMode::IgnoreCaseAndAccents) needle_ = FoldForSearch(needle_);
  never_ = needle_.empty() || needle_.size() > kMaxCellText;
}

bool TextMatcher::Matches(std::string_view text) const {
  if (never_ || text.size() < needle_.size()) return false;
  if (mode_ == MatchMode::Exact) return text.find(needle_) != std::string_view::npos;
  // Cell texts are short (255 bytes at most once drawn): fold on the stack.
  std::array<char, kMaxCellText + 1> folded;
  const std::size_t n = std::min(text.size(), folded.size());
  FoldInto(text.substr(0, n), folded.data());
  return std::string_view(folded.data(), n).find(needle_) != std::string_view::npos;
}

}  // namespace tolv
