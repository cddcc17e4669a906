/*
 * Encodes text for mail headers and bodies: RFC 2047 encoded words, quoted or encoded display
 * names, RFC 2231 parameters and quoted-printable lines. InTravellingCharset decides whether bytes
 * go as Windows-1252 or as UTF-8, and the encoders use that choice to pick the charset label they
 * write. Each encoder keeps its output within line limits by breaking only between whole escapes
 * or characters.
 */
#include "mail/smtp/MimeWords.h"

#include <algorithm>

#include "common/Win1252.h"

namespace tolv {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";
// Room for the sections of a long parameter, so each fits a folded line.
constexpr std::size_t kMaxParameterSection = 50;

// Writes the escape and then the byte as two uppercase hex digits; for example, '=' (0x3D) with
// escape '=' becomes "=3D".
void AppendHex(char c, char escape, std::string& out) {
  const auto b = static_cast<unsigned char>(c);
  out += escape;
  out += kHex[b >> 4];
  out += kHex[b & 15];
}

bool AsciiLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Characters an encoded word's Q encoding may leave as they are in a phrase (RFC 2047 5(3)).
bool PlainInQ(char c) { return AsciiLetterOrDigit(c) || c == '!' || c == '*' || c == '+' || c == '-' || c == '/'; }

// attribute-char of RFC 2231.
bool PlainInParameter(char c) {
  return AsciiLetterOrDigit(c) || c == '!' || c == '#' || c == '$' || c == '&' || c == '+' || c == '-' ||
         c == '.' || c == '^' || c == '_' || c == '`' || c == '|' || c == '~';
}

// The specials of RFC 5322 3.2.3 that end or change a phrase.
bool SpecialInPhrase(char c) { return std::string_view("()<>[]:;@\\,\"").find(c) != std::string_view::npos; }

// Counts text as UTF-8 when Utf8ToWin1252 reports success; the converted output is thrown away.
bool IsUtf8(std::string_view text) {
  std::string ignored;
  return Utf8ToWin1252(text, ignored);
}

}  // namespace

bool HasHighBytes(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
}

bool HasControlChars(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// ASCII text is returned unchanged. UTF-8 text that maps exactly to Windows-1252 travels as those
// single bytes. Other valid UTF-8 keeps its bytes and is flagged utf8. Anything else is taken to
// be Windows-1252 already.
TravellingText InTravellingCharset(std::string_view text) {
  if (!HasHighBytes(text)) return {std::string(text), false};
  if (auto ansi = Utf8ToWin1252Exactly(text)) return {std::move(*ansi), false};
  if (IsUtf8(text)) return {std::string(text), true};
  return {std::string(text), false};
}

std::string AsUtf8(std::string_view text) {
  if (IsUtf8(text)) return std::string(text);
  return Win1252ToUtf8(text);
}

std::string EncodeHeaderWord(std::string_view text, std::size_t firstRoom) {
  // Plain ASCII without control characters needs no encoded word and is returned as it is.
  if (!HasHighBytes(text) && !HasControlChars(text)) return std::string(text);
  const TravellingText t = InTravellingCharset(text);
  const std::string prefix = "=?" + std::string(t.utf8 ? kUtf8Charset : kWin1252Charset) + "?Q?";
  std::string out, word;
  // Only the first word is limited by firstRoom, which leaves space for the header name on its
  // line; every later word starts a fresh folded line with kMaxEncodedWord of room.
  std::size_t room = std::min(firstRoom, kMaxEncodedWord);
  const auto flush = [&] {
    if (!out.empty()) out += ' ';
    out += prefix + word + "?=";
    word.clear();
    room = kMaxEncodedWord;
  };
  const std::string_view bytes = t.bytes;
  for (std::size_t i = 0; i < bytes.size();) {
    // A word holds whole characters (RFC 2047 5(3)).
    const std::size_t length =
        t.utf8 ? std::min(Utf8CharLength(static_cast<unsigned char>(bytes[i])), bytes.size() - i) : 1;
    std::string piece;
    for (const char c : bytes.substr(i, length)) {
      if (c == ' ') piece += '_';
      else if (PlainInQ(c)) piece += c;
      else AppendHex(c, '=', piece);
    }
    // The 2 counts the closing "?=". A non-empty word is flushed before a piece that would
    // overflow it, so a word can exceed room only when a single character does.
    if (!word.empty() && prefix.size() + word.size() + piece.size() + 2 > room) flush();
    word += piece;
    i += length;
  }
  flush();
  return out;
}

std::string DisplayName(std::string_view name) {
  // Names with special characters are quoted, with a backslash in front of each quote or
  // backslash; for example, Smith, Ann becomes "Smith, Ann" inside quotes.
  if (HasHighBytes(name) || HasControlChars(name)) return EncodeHeaderWord(name);
  if (std::none_of(name.begin(), name.end(), SpecialInPhrase)) return std::string(name);
  std::string quoted = "\"";
  for (const char c : name) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string EncodeParameter(std::string_view name, std::string_view value) {
  const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != ';';
  });
  // The 3 counts '=' and the two quotes, so a plain value whose name, value and these three
  // characters fit in 60 stays in quoted form.
  if (plain && name.size() + value.size() + 3 <= kMaxParameterSection + 10)
    return std::string(name) + "=\"" + std::string(value) + "\"";
  std::string encoded;
  for (const char c : value) {
    if (PlainInParameter(c)) encoded += c;
    else AppendHex(c, '%', encoded);
  }
  // The '' after the charset leaves the RFC 2231 language empty.
  const std::string charset(IsUtf8(value) ? kUtf8Charset : kWin1252Charset);
  if (encoded.size() <= kMaxParameterSection) return std::string(name) + "*=" + charset + "''" + encoded;
  // RFC 2231 3: numbered sections, never cutting a %XX apart.
  std::string out;
  std::size_t at = 0;
  for (int section = 0; at < encoded.size(); ++section) {
    std::size_t end = std::min(at + kMaxParameterSection, encoded.size());
    if (end < encoded.size()) {
      const std::size_t percent = encoded.rfind('%', end - 1);
      // Moves the cut back in front of an escape that would straddle it; for example, with at 0
      // and end 50, a '%' at 48 ends at 51, past 50, so the section ends at 48.
      if (percent != std::string::npos && percent >= at && percent + 3 > end) end = percent;
    }
    if (!out.empty()) out += "; ";
    out += std::string(name) + "*" + std::to_string(section) + "*=" + (section == 0 ? charset + "''" : "") +
           encoded.substr(at, end - at);
    at = end;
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
  // The result always ends with CR LF, so an empty line encodes as a bare "\r\n".
  return out + wire + "\r\n";
}

}  // namespace tolv
