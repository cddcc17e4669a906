/*
 * Encodes bytes as base64 in 60-character lines, from memory, an istream or a file descriptor.
 * EncodeStream and EncodeFile wrap their reads in a callback for EncodeBlocks, which fills a large
 * block and hands it to Encode, which cuts it into 45-byte lines for EncodeLine.
 */
#include "mail/smtp/TAttachmentEncoder.h"

#include <unistd.h>

#include <array>
#include <cerrno>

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
  // A 1- or 2-byte tail is padded to four characters: "M" (0x4D) gives indices 19 and 16, so
  // "TQ==".
  unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
  if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
  out += kAlphabet[n >> 18];
  out += kAlphabet[(n >> 12) & 63];
  out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
  out += '=';
}

// Encodes what `read(buffer, size)` gives (bytes, 0 at the end, -1 on
// failure) in blocks; a multiple of 45, so every block but the last ends on a
// whole line.
template <class Read>
bool EncodeBlocks(Read read, std::string& out) {
  // 45 * 1456 = 65520 bytes; short reads are gathered until the block is full, so no line is cut
  // short between blocks.
  std::array<char, TAttachmentEncoder::kBytesPerLine * 1456> block;
  for (;;) {
    std::size_t got = 0;
    while (got < block.size()) {
      const long n = read(block.data() + got, block.size() - got);
      if (n < 0) return false;
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    TAttachmentEncoder::Encode(std::string_view(block.data(), got), out);
    // A short block means the end was reached; input of exactly whole blocks ends on one further,
    // empty read.
    if (got < block.size()) return true;
  }
}

}  // namespace

void TAttachmentEncoder::Encode(std::string_view bytes, std::string& out) {
  while (!bytes.empty()) {
    const std::string_view line = bytes.substr(0, kBytesPerLine);
    EncodeLine(line, out);
    // Only a full line gets CR LF, so 90 bytes end in CR LF and 100 bytes do not.
    if (line.size() == kBytesPerLine) out += "\r\n";
    bytes.remove_prefix(line.size());
  }
}

std::size_t TAttachmentEncoder::EncodedSize(std::size_t n) {
  // Example: 100 bytes give 34 * 4 = 136 characters and two full lines, so 140.
  return (n + 2) / 3 * 4 + n / kBytesPerLine * 2;
}

bool TAttachmentEncoder::EncodeStream(std::istream& in, std::string& out) {
  return EncodeBlocks(
      [&](char* buffer, std::size_t size) -> long {
        in.read(buffer, static_cast<std::streamsize>(size));
        // A short read at the end sets eof and fail but not bad; gcount holds what arrived, and a
        // later read gives 0.
        if (in.bad()) return -1;
        return static_cast<long>(in.gcount());
      },
      out);
}

bool TAttachmentEncoder::EncodeFile(int fd, std::string& out) {
  return EncodeBlocks(
      [&](char* buffer, std::size_t size) -> long {
        for (;;) {
          const ssize_t n = ::read(fd, buffer, size);
          if (n >= 0 || errno != EINTR) return static_cast<long>(n);
        }
      },
      out);
}

}  // namespace tolv
