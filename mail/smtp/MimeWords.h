#pragma once
// Non-ASCII text in a message: encoded words in header values (RFC 2047),
// encoded file-name parameters (RFC 2231) and quoted-printable body lines.
// Texts are Windows-1252 bytes unless they are valid UTF-8 where noted.
#include <string>
#include <string_view>

namespace tolv {

inline constexpr std::string_view kWin1252Charset = "windows-1252";

bool HasHighBytes(std::string_view text);
// The text as it stands when it is ASCII; else encoded words ("=?windows-1252?Q?...?="),
// each at most 75 characters, separated by blanks.
std::string EncodeHeaderWord(std::string_view text);
// `name="value"` for an ASCII value; else `name*=CHARSET''%XX...` with utf-8
// when the value is valid UTF-8 (a Linux file name) and windows-1252 otherwise.
std::string EncodeParameter(std::string_view name, std::string_view value);
// One text line as quoted-printable wire lines, each followed by CR LF
// (soft breaks keep every line within 76 characters).
std::string QuotedPrintableLine(std::string_view line);

}  // namespace tolv
