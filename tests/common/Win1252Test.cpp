#include "common/Win1252.h"

#include <gtest/gtest.h>

namespace tolv {
namespace {

TEST(Win1252, EveryByteSurvivesTheRoundTripThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const auto back = Utf8ToWin1252(Win1252ToUtf8(all));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, all);
}

TEST(Win1252, KnownCharactersMapBothWays) {
  EXPECT_EQ(Win1252ToUtf8("Espa\xF1" "a \x80"), "España €");
  EXPECT_EQ(Utf8ToWin1252("año “€”"), std::optional<std::string>("a\xF1o \x93\x80\x94"));
  EXPECT_EQ(Win1252ToUnicode(0x9F), U'\u0178');
  EXPECT_EQ(UnicodeToWin1252(U'\u0178'), std::optional<unsigned char>(0x9F));
}

TEST(Win1252, CharactersTheCodePageLacksBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToWin1252("a\u4E2D\U0001F600b"), std::optional<std::string>("a??b"));
  EXPECT_FALSE(UnicodeToWin1252(U'\u4E2D'));
}

TEST(Win1252, InvalidUtf8IsRefused) {
  const char* invalid[] = {
      "\x80",              // continuation without a lead
      "\xC3",              // cut short at the end
      "\xE2\x82",          // cut short at the end
      "\xC3" "a",          // lead followed by no continuation
      "\xC0\xAF",          // overlong '/'
      "\xE0\x80\xAF",      // overlong '/'
      "\xED\xA0\x80",      // surrogate
      "\xF4\x90\x80\x80",  // past U+10FFFF
      "\xFF",
  };
  for (const char* bytes : invalid) EXPECT_FALSE(Utf8ToWin1252(bytes)) << ::testing::PrintToString(bytes);
}

}  // namespace
}  // namespace tolv
