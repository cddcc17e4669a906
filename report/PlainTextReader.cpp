#include "report/PlainTextReader.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "common/Services.h"
#include "common/SystemError.h"
#include "common/TextFit.h"
#include "common/Win1252.h"
#include "platform/InputFile.h"

namespace tolv {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr char kCtrlZ = 26;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Where the block's last character starts when that character is cut off by
// the block's end; the block's size otherwise.
std::size_t CompleteLength(std::string_view bytes) {
  const std::size_t n = bytes.size();
  for (std::size_t back = 1; back <= 4 && back <= n; ++back) {
    const auto c = static_cast<unsigned char>(bytes[n - back]);
    if (IsContinuation(c)) continue;
    const std::size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return need > back ? n - back : n;
  }
  return n;
}

}  // namespace

PlainTextReader::PlainTextReader() : block_(kBlockSize) {}
PlainTextReader::~PlainTextReader() { close(); }

void PlainTextReader::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool PlainTextReader::open(const std::string& path) {
  close();
  pos_ = end_ = 0;
  atEnd_ = false;
  encoding_ = Encoding::Undecided;
  error_.clear();
  std::string kind;
  fd_ = OpenRegularFile(path, kind);
  if (fd_ < 0) {
    error_ = kind.empty() ? SystemErrorText(errno) : kind;
    return false;
  }
  if (!fill()) return error_.empty();
  // A byte-order mark is no text of the first line.
  if (std::string_view(block_.data(), end_).starts_with(kUtf8Bom)) {
    encoding_ = Encoding::Utf8;
    pos_ = kUtf8Bom.size();
  }
  return true;
}

// Decides on the rest of the block from its first byte outside ASCII.
void PlainTextReader::decide() {
  std::string_view bytes(block_.data() + pos_, end_ - pos_);
  bytes = bytes.substr(0, bytes.find(kCtrlZ));
  std::size_t first = 0;
  while (first < bytes.size() && static_cast<unsigned char>(bytes[first]) < 0x80) ++first;
  if (first == bytes.size()) return;
  bytes.remove_prefix(first);
  const bool whole = end_ < block_.size();
  encoding_ = Utf8ToWin1252(bytes.substr(0, whole ? bytes.size() : CompleteLength(bytes)))
                  ? Encoding::Utf8
                  : Encoding::Ansi;
}

bool PlainTextReader::fill() {
  if (atEnd_ || fd_ < 0) return false;
  // A long line or a slow disk must not keep Cancel from answering.
  PumpMessages();
  if (ProgressCancelled()) {
    atEnd_ = true;
    return false;
  }
  pos_ = end_ = 0;
  ssize_t got;
  while ((got = ::read(fd_, block_.data(), block_.size())) < 0 && errno == EINTR) {
  }
  if (got <= 0) {
    atEnd_ = true;
    if (got < 0) error_ = SystemErrorText(errno);
    return false;
  }
  end_ = static_cast<std::size_t>(got);
  if (encoding_ == Encoding::Undecided) decide();
  return true;
}

int PlainTextReader::get() {
  if (pos_ == end_ && !fill()) return -1;
  const char c = block_[pos_++];
  if (c == kCtrlZ) {
    atEnd_ = true;
    end_ = pos_ = 0;
    return -1;
  }
  return static_cast<unsigned char>(c);
}

bool PlainTextReader::next(std::string& line) {
  line.clear();
  std::size_t chars = 0;
  int c = get();
  if (c < 0) return false;
  for (; c >= 0; c = get()) {
    if (c == '\n') break;
    if (c == '\r') {
      if (get() != '\n' && !atEnd_) unget();
      break;
    }
    // Counts characters, not bytes: a UTF-8 character starts at a non-continuation byte.
    if (!isUtf8() || !IsContinuation(static_cast<unsigned char>(c))) ++chars;
    if (chars <= kMaxShortText) line.push_back(static_cast<char>(c));
  }
  if (isUtf8()) line = Utf8ToWin1252(line).value_or(line);
  return error_.empty();
}

}  // namespace tolv
