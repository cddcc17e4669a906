#pragma once
// Windows-1252, the code page of every text the family's programs write.
#include <optional>
#include <string>
#include <string_view>

namespace tolv {

char32_t Win1252ToUnicode(unsigned char byte);
// The byte for a code point, or nothing when the code page has none.
std::optional<unsigned char> UnicodeToWin1252(char32_t cp);

std::string Win1252ToUtf8(std::string_view bytes);
// Decodes valid UTF-8; nothing when the bytes are not valid UTF-8. Characters
// the code page lacks become '?'.
std::optional<std::string> Utf8ToWin1252(std::string_view utf8);
// As above into `out` (replaced; its storage is reused); false, with `out`
// undefined, when the text is not valid UTF-8.
bool Utf8ToWin1252(std::string_view utf8, std::string& out);
// The code page's bytes for valid UTF-8 whose every character the code page
// holds; nothing otherwise (nothing is replaced by '?').
std::optional<std::string> Utf8ToWin1252Exactly(std::string_view utf8);
// The number of bytes of the UTF-8 character that starts with this byte (1 for
// a byte that cannot start one).
std::size_t Utf8CharLength(unsigned char lead);
// The first `maxChars` characters of UTF-8 text, never half a character.
std::string_view Utf8Prefix(std::string_view utf8, std::size_t maxChars);

}  // namespace tolv
