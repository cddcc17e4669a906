#pragma once
// Text in a message: encoded words in header values (RFC 2047), display
// names, encoded file-name parameters (RFC 2231) and quoted-printable body
// lines. A text that is valid UTF-8 is read as UTF-8, any other as
// Windows-1252; it travels as Windows-1252 when the code page holds every
// character (so such texts keep their bytes) and as UTF-8 otherwise.
#include <string>
#include <string_view>

namespace tolv {

inline constexpr std::string_view kWin1252Charset = "windows-1252";
inline constexpr std::string_view kUtf8Charset = "utf-8";
// The longest encoded word (RFC 2047 2).
inline constexpr std::size_t kMaxEncodedWord = 75;

bool HasHighBytes(std::string_view text);
// Bytes below 0x20 (tab among them) and 0x7F.
bool HasControlChars(std::string_view text);

// A text in the charset it travels in.
struct TravellingText {
  std::string bytes;
  bool utf8 = false;  // else Windows-1252 (or ASCII)
};
TravellingText InTravellingCharset(std::string_view text);
// The text as UTF-8, read as the header says.
std::string AsUtf8(std::string_view text);

// The text as it stands when it is ASCII without control characters; else
// encoded words of whole characters, separated by blanks, the first at most
// `firstRoom` characters long and every one at most kMaxEncodedWord.
std::string EncodeHeaderWord(std::string_view text, std::size_t firstRoom = kMaxEncodedWord);
// A display name before "<address>": as it stands when it holds only
// letters, digits, blanks and the harmless punctuation of a phrase; a
// quoted-string when it holds RFC 5322 specials; encoded words when it holds
// more than ASCII or control characters.
std::string DisplayName(std::string_view name);
// `name="value"` for a short printable ASCII value without a quote, backslash
// or semicolon; else `name*=CHARSET''%XX...` (utf-8 when the value is valid
// UTF-8, windows-1252 otherwise), cut into numbered sections joined by "; "
// when it is long, so the header can be folded between them.
std::string EncodeParameter(std::string_view name, std::string_view value);
// One text line as quoted-printable wire lines, each followed by CR LF
// (soft breaks keep every line within 76 characters).
std::string QuotedPrintableLine(std::string_view line);

}  // namespace tolv
