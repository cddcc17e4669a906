#include "mail/smtp/TAttachmentEncoder.h"

#include <array>

namespace tolv {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// One line's worth (at most 45 bytes), without the line end.
void EncodeLine(std::string_view bytes, std::string& out) {
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const unsigned n = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[n >> 18];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 0) return;
  unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
  if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
  out += kAlphabet[n >> 18];
  out += kAlphabet[(n >> 12) & 63];
  out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
  out += '=';
}

}  // namespace

void TAttachmentEncoder::Encode(std::string_view bytes, std::string& out) {
  while (!bytes.empty()) {
    const std::string_view line = bytes.substr(0, kBytesPerLine);
    EncodeLine(line, out);
    if (line.size() == kBytesPerLine) out += "\r\n";
    bytes.remove_prefix(line.size());
  }
}

std::size_t TAttachmentEncoder::EncodedSize(std::size_t n) {
  return (n + 2) / 3 * 4 + n / kBytesPerLine * 2;
}

bool TAttachmentEncoder::EncodeStream(std::istream& in, std::string& out) {
  // A multiple of 45, so every block but the last ends on a whole line.
  std::array<char, kBytesPerLine * 1456> block;
  for (;;) {
    in.read(block.data(), block.size());
    const auto got = static_cast<std::size_t>(in.gcount());
    Encode(std::string_view(block.data(), got), out);
    if (got < block.size()) return in.eof() && !in.bad();
  }
}

}  // namespace tolv
