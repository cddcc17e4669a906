/*
 * Turns a font into its "name,size,colour" settings text and back, and reads or writes that text
 * as one key of an open INI file.
 */
#include "viewer/settings/FontText.h"

#include "common/ParseInt.h"
#include "common/Tokens.h"

namespace tolv {

std::string FontToString(const FontSpec& font) {
  return font.name + "," + std::to_string(font.size) + "," + std::to_string(font.colour);
}

void StringToFont(std::string_view text, FontSpec& font) {
  if (text.empty()) return;
  std::string rest(text);
  font.name = NextField(rest, ',');
  // A missing or non-numeric size gives 8; for example "Arial,x" gives Arial, size 8, colour 0.
  font.size = ParseIntOr(NextField(rest, ','), 8);
  font.colour = static_cast<Colour>(ParseIntOr(NextField(rest, ','), 0));
}

void ReadFontSetting(const IniFile& file, FontSpec& font, std::string_view section,
                     std::string_view key) {
  // The font's own text is the default, so a missing key leaves the font's fields as they were.
  StringToFont(file.readString(section, key, FontToString(font)), font);
}

bool WriteFontSetting(IniFile& file, const FontSpec& font, std::string_view section,
                      std::string_view key) {
  return file.writeString(section, key, FontToString(font));
}

}  // namespace tolv
