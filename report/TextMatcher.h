#pragma once
// Whether a cell text holds what the user looks for. By default letter case
// and accents do not count, as a Spanish reader expects: "munoz" finds
// "Muñoz", "NUNEZ" finds "Núñez", "pagina" finds "Página"; the exact mode
// compares the bytes. Cell texts are Windows-1252; what the user typed is UTF-8.
#include <string>
#include <string_view>

namespace tolv {

enum class MatchMode { IgnoreCaseAndAccents, Exact };

class TextMatcher {
 public:
  TextMatcher(std::string_view needleUtf8, MatchMode mode);

  // Nothing can match: the text is empty, is not UTF-8, or holds a character
  // no report can hold (Windows-1252 lacks it).
  bool Never() const { return never_; }
  MatchMode Mode() const { return mode_; }
  // True when `text` (Windows-1252, as drawn) holds the needle.
  bool Matches(std::string_view text) const;

 private:
  MatchMode mode_;
  std::string needle_;  // Windows-1252; folded unless exact
  bool never_ = false;
};

// The Windows-1252 text with case and accents taken out: lower case, base
// letters ("Ñ" and "ñ" become "n", "Ç" "c", "Ü" "u"), a no-break space a
// blank. Byte for byte, so positions stay.
std::string FoldForSearch(std::string_view text);

}  // namespace tolv
