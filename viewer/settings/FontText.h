#pragma once
// Fonts kept in settings files as "face,size,colour": "Arial,10,0".
#include <string>
#include <string_view>

#include "platform/Canvas.h"
#include "platform/IniFile.h"

namespace tolv {

// Face name, size in points and colour number in decimal; the style is not kept.
std::string FontToString(const FontSpec& font);
// Reads the three fields back: a missing field is empty, a size or colour that
// is no number gives 8 or 0. An empty text leaves the font as it is.
void StringToFont(std::string_view text, FontSpec& font);

// The key's font, with the font's own text as the default.
void ReadFontSetting(const IniFile& file, FontSpec& font, std::string_view section,
                     std::string_view key);
bool WriteFontSetting(IniFile& file, const FontSpec& font, std::string_view section,
                      std::string_view key);

}  // namespace tolv
