/*
 * Converts between Windows-1252 bytes and Qt strings one character at a time, and picks the
 * encoding for mail text.
 */
#include "common/qt/Win1252Text.h"

#include "common/Win1252.h"

namespace tolv {

QString FromWin1252(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  // Each byte maps to exactly one UTF-16 unit, so the result has as many characters as there are
  // bytes.
  for (unsigned char c : bytes) out.append(QChar(static_cast<char16_t>(Win1252ToUnicode(c))));
  return out;
}

std::string ToWin1252(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar ch : text) {
    const auto byte = UnicodeToWin1252(ch.unicode());
    out.push_back(byte ? static_cast<char>(*byte) : '?');
  }
  return out;
}

std::string ToMailText(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::string utf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  const auto ansi = Utf8ToWin1252Exactly(utf8);
  // The code-page bytes are kept when they equal the UTF-8 or when they do not also parse as
  // UTF-8.
  if (ansi && (*ansi == utf8 || !Utf8ToWin1252(*ansi))) return *ansi;
  return utf8;
}

}  // namespace tolv
