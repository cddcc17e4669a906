#include "report/TextMatcher.h"

#include <gtest/gtest.h>

#include <string>

#include "common/Win1252.h"

namespace tolv {
namespace {

struct Case {
  const char* needle;  // as typed, UTF-8
  const char* cell;    // as drawn, written here in UTF-8
  MatchMode mode;
  bool matches;
};

constexpr MatchMode kLoose = MatchMode::IgnoreCaseAndAccents;
constexpr MatchMode kExact = MatchMode::Exact;

const Case kCases[] = {
    // Case and accents do not count by default.
    {"munoz", "Sr. Muñoz García", kLoose, true},
    {"pagina", "Página 3", kLoose, true},
    {"NUNEZ", "Núñez", kLoose, true},
    {"núñez", "NUNEZ S.A.", kLoose, true},
    {"Ñandú", "ñandu", kLoose, true},
    {"pinguino", "PINGÜINO", kLoose, true},
    {"güe", "Camagüey", kLoose, true},
    {"francois", "François", kLoose, true},
    {"ç", "CALÇA", kLoose, true},
    {"ÀÉÎÕÜ", "aeiou", kLoose, true},
    {"ÿ", "Ÿ", kLoose, true},
    {"seor", "señor", kLoose, false},  // ñ is a letter of its own, not nothing
    {"munoz", "Muno z", kLoose, false},
    // Punctuation is compared as it stands.
    {"1.234,56", "Total: 1.234,56 €", kLoose, true},
    {"1234,56", "Total: 1.234,56 €", kLoose, false},
    {"¿qué?", "¿Qué? dijo", kLoose, true},
    {"(C/ Mayor)", "Calle (c/ mayor) 5", kLoose, true},
    {"50%", "dto. 50 %", kLoose, false},
    {"€", "12,00 €", kLoose, true},
    {"a b", "a\xc2\xa0" "b", kLoose, true},  // a no-break space reads as a blank
    // Exact: case and accents count.
    {"Muñoz", "Sr. Muñoz", kExact, true},
    {"munoz", "Sr. Muñoz", kExact, false},
    {"muñoz", "Sr. Muñoz", kExact, false},
    {"Pagina", "Página", kExact, false},
    {"Ç", "ç", kExact, false},
    // Nothing to find.
    {"", "algo", kLoose, false},
    {"日本", "??", kLoose, false},  // the code page has no such character
    {"?", "¿qué?", kLoose, true},
    {"largo texto", "largo", kLoose, false},
};

TEST(TextMatcherTest, MatchesAsASpanishReaderExpects) {
  for (const Case& c : kCases) {
    const TextMatcher matcher(c.needle, c.mode);
    const std::string cell = *Utf8ToWin1252(c.cell);
    EXPECT_EQ(matcher.Matches(cell), c.matches)
        << "«" << c.needle << "» in «" << c.cell << "» "
        << (c.mode == kExact ? "exact" : "ignoring case and accents");
  }
}

TEST(TextMatcherTest, NothingMatchesWhatNoReportCanHold) {
  EXPECT_TRUE(TextMatcher("", kLoose).Never());
  EXPECT_TRUE(TextMatcher("\xff\xfe", kLoose).Never());  // not UTF-8
  EXPECT_TRUE(TextMatcher("a日", kExact).Never());
  EXPECT_TRUE(TextMatcher(std::string(256, 'a'), kExact).Never());  // longer than any cell
  EXPECT_FALSE(TextMatcher("¿?", kLoose).Never());
  EXPECT_FALSE(TextMatcher(std::string(255, 'a'), kExact).Never());
}

TEST(TextMatcherTest, TheLongestCellIsReadToItsEnd) {
  const std::string cell = std::string(250, 'x') + "Muñoz";
  EXPECT_TRUE(TextMatcher("MUNOZ", kLoose).Matches(*Utf8ToWin1252(cell)));
}

TEST(TextMatcherTest, FoldingKeepsEveryByteInPlace) {
  const std::string folded = FoldForSearch(*Utf8ToWin1252("ÁÉÍÓÚÜÑÇ áéíóúüñç ŠŽŒÆ"));
  EXPECT_EQ(Win1252ToUtf8(folded), "aeiouunc aeiouunc szœæ");
  for (int b = 0; b < 256; ++b) {
    const std::string once = FoldForSearch(std::string(1, static_cast<char>(b)));
    EXPECT_EQ(FoldForSearch(once), once) << "byte " << b << " folds again";
  }
}

}  // namespace
}  // namespace tolv
