/*
 * Escapes control bytes one at a time into a new string, leaving every other byte, including 0x80
 * and above, as it was.
 */
#include "common/VisibleText.h"

namespace tolv {

std::string VisibleControls(std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (b < 0x20 || b == 0x7F) out += std::string("\\x") + kHex[b >> 4] + kHex[b & 15];
    else out += c;
  }
  return out;
}

}  // namespace tolv
