#pragma once
// Base64 (RFC 2045 alphabet) in lines of 60 characters: each 45 input bytes
// give a line and CR LF; the last, shorter line has no line end of its own.
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace tolv {

class TAttachmentEncoder {
public:
  static constexpr std::size_t kBytesPerLine = 45;

  // Characters of the encoding of n bytes, line ends included.
  static std::size_t EncodedSize(std::size_t n);
  // Appends the encoding of `bytes` to `out`.
  static void Encode(std::string_view bytes, std::string& out);
  // Appends the encoding of everything `in` gives, read in blocks, to `out`;
  // false when a read failed before the end.
  static bool EncodeStream(std::istream& in, std::string& out);
  // The same for an open file descriptor, read to its end.
  static bool EncodeFile(int fd, std::string& out);
};

}  // namespace tolv
