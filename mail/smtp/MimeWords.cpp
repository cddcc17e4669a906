#include "mail/smtp/MimeWords.h"

#include <algorithm>

#include "common/Win1252.h"

namespace tolv {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendHex(char c, char escape, std::string& out) {
  const auto b = static_cast<unsigned char>(c);
  out += escape;
  out += kHex[b >> 4];
  out += kHex[b & 15];
}

// Characters an encoded word's Q encoding may leave as they are (RFC 2047 5(3)).
bool PlainInQ(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '!' || c == '*' || c == '+' || c == '-' || c == '/';
}

// attribute-char of RFC 2231.
bool PlainInParameter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '!' || c == '#' || c == '$' || c == '&' || c == '+' || c == '-' || c == '.' ||
         c == '^' || c == '_' || c == '`' || c == '|' || c == '~';
}

}  // namespace

bool HasHighBytes(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
}

std::string EncodeHeaderWord(std::string_view text) {
  if (!HasHighBytes(text)) return std::string(text);
  const std::string prefix = "=?" + std::string(kWin1252Charset) + "?Q?";
  constexpr std::size_t kMaxWord = 75;
  std::string out, word;
  const auto flush = [&] {
    if (!out.empty()) out += ' ';
    out += prefix + word + "?=";
    word.clear();
  };
  for (const char c : text) {
    std::string piece;
    if (c == ' ') piece = "_";
    else if (PlainInQ(c)) piece = std::string(1, c);
    else AppendHex(c, '=', piece);
    if (prefix.size() + word.size() + piece.size() + 2 > kMaxWord) flush();
    word += piece;
  }
  flush();
  return out;
}

std::string EncodeParameter(std::string_view name, std::string_view value) {
  if (!HasHighBytes(value)) return std::string(name) + "=\"" + std::string(value) + "\"";
  const bool utf8 = Utf8ToWin1252(value).has_value();
  std::string out = std::string(name) + "*=" + (utf8 ? "utf-8" : std::string(kWin1252Charset)) + "''";
  for (const char c : value) {
    if (PlainInParameter(c)) out += c;
    else AppendHex(c, '%', out);
  }
  return out;
}

std::string QuotedPrintableLine(std::string_view line) {
  constexpr std::size_t kMaxLine = 76;
  std::string out, wire;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    const auto b = static_cast<unsigned char>(c);
    const bool last = i + 1 == line.size();
    std::string piece;
    // A blank at the end of a line would be lost on the way (RFC 2045 6.7(3)).
    if (b > 0x7E || c == '=' || (b < 0x20 && c != '\t') || ((c == ' ' || c == '\t') && last))
      AppendHex(c, '=', piece);
    else piece = std::string(1, c);
    // Room for the piece and, unless the line ends here, a soft break "=".
    if (wire.size() + piece.size() + (last ? 0 : 1) > kMaxLine) {
      out += wire + "=\r\n";
      wire.clear();
    }
    wire += piece;
  }
  return out + wire + "\r\n";
}

}  // namespace tolv
