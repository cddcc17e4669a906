/*
 * Pins the comma-separated text of a font setting. FontToString writes face, size and colour,
 * StringToFont reads them back onto an existing FontSpec, and the setting functions keep that text
 * in an IniFile. Style is never written, so the target font keeps its own.
 */
#include <gtest/gtest.h>

#include "support/ScratchFolder.h"
#include "viewer/settings/FontText.h"

namespace tolv {
namespace {

TEST(FontText, WritesFaceSizeAndColour) {
  EXPECT_EQ(FontToString(FontSpec{}), "Arial,10,0");
  // Rgb(0, 0, 255) comes out as 16711680, that is 255 × 65536, so blue fills the highest colour
  // byte.
  EXPECT_EQ(FontToString(FontSpec{"Courier New", 12, kBold, Rgb(0, 0, 255)}), "Courier New,12,16711680");
}

TEST(FontText, ReadsTheFieldsBack) {
  const FontSpec start{"Arial", 10, kItalic, Rgb(1, 2, 3)};
  // A size or colour that is missing or not a number reads as 8 or 0, not as the old value; only
  // empty text leaves the whole font as it was.
  const struct {
    const char* text;
    FontSpec expected;
  } cases[] = {
      {"Courier New,12,255", {"Courier New", 12, kItalic, 255}},
      {"Courier New", {"Courier New", 8, kItalic, 0}},
      {",x,y", {"", 8, kItalic, 0}},
      {"Arial,,5", {"Arial", 8, kItalic, 5}},
      {"Arial,11,-", {"Arial", 11, kItalic, 0}},
      {"", start},
  };
  for (const auto& c : cases) {
    FontSpec font = start;
    StringToFont(c.text, font);
    EXPECT_EQ(font, c.expected) << c.text;
  }
}

TEST(FontText, SettingRoundTripAndDefault) {
  testing::ScratchFolder tmp;
  IniFile ini(tmp.path("v.ini"));
  FontSpec font{"Arial", 9, kPlain, Rgb(0, 128, 0)};
  ReadFontSetting(ini, font, "reportview", "font");  // missing: the font stays
  EXPECT_EQ(font, (FontSpec{"Arial", 9, kPlain, Rgb(0, 128, 0)}));
  ASSERT_TRUE(WriteFontSetting(ini, FontSpec{"Courier New", 14, kBold, 255}, "reportView", "font"));
  // A fresh IniFile reads the file back, and the upper-case section and key still find what was
  // written as reportView and font.
  ReadFontSetting(IniFile(ini.path()), font, "REPORTVIEW", "FONT");
  EXPECT_EQ(font, (FontSpec{"Courier New", 14, kPlain, 255}));
}

}  // namespace
}  // namespace tolv
