#include "mail/smtp/ServerText.h"

#include "common/Win1252.h"

namespace tolv {

namespace {

// Code points Windows-1252 leaves undefined: a terminal may take them as C1 controls.
bool Undefined(unsigned char c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

}  // namespace

std::string ServerText(std::string_view bytes) {
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.remove_suffix(1);
  std::string text;
  if (!Utf8ToWin1252(bytes, text)) text.assign(bytes);
  std::string shown;
  shown.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) {
      shown += '^';
      shown += static_cast<char>(c ^ 0x40);
    } else {
      shown += Undefined(c) ? '?' : ch;
    }
  }
  return shown;
}

}  // namespace tolv
