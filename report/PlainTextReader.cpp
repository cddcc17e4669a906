#include "report/PlainTextReader.h"

#include <unistd.h>

#include <algorithm>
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

// CR and LF end a line, Ctrl-Z the text; all three are below 27.
bool IsLineEnd(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b <= 26 && (b == '\r' || b == '\n' || b == 26);
}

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

bool PlainTextReader::atText() {
  if (pos_ == end_ && !fill()) return false;
  if (block_[pos_] != kCtrlZ) return true;
  atEnd_ = true;
  end_ = pos_ = 0;
  return false;
}

void PlainTextReader::take(std::string_view bytes, std::string& line) const {
  // A line of no more bytes than the limit holds no more characters either.
  if (line.size() + bytes.size() <= kMaxShortText) {
    line.append(bytes);
    return;
  }
  // Counts characters, not bytes: a UTF-8 character starts at a non-continuation byte.
  const auto starts = [this](std::string_view text) {
    if (!isUtf8()) return text.size();
    std::size_t n = 0;
    for (const char c : text) n += !IsContinuation(static_cast<unsigned char>(c));
    return n;
  };
  std::size_t chars = starts(line);
  std::size_t n = 0;
  if (chars >= kMaxShortText) {
    // Only the rest of the last character taken may follow; what else is left is skipped.
    if (!isUtf8() || CompleteLength(line) == line.size()) return;
    while (n < bytes.size() && IsContinuation(static_cast<unsigned char>(bytes[n]))) ++n;
    line.append(bytes.substr(0, n));
    return;
  }
  for (; n < bytes.size(); ++n) {
    if (isUtf8() && IsContinuation(static_cast<unsigned char>(bytes[n]))) continue;
    if (chars == kMaxShortText) break;
    ++chars;
  }
  line.append(bytes.substr(0, n));
}

bool PlainTextReader::next(std::string& line) {
  line.clear();
  if (!atText()) return false;
  // Whole runs up to the next line end are taken at once: a byte at a time
  // made reading the text slower than laying it out.
  bool ascii = true;
  while (atText()) {
    const char* const begin = block_.data() + pos_;
    const char* const end = block_.data() + end_;
    const char* stop = begin;
    // Line ends and bytes above ASCII are both found in this one pass.
    unsigned char seen = 0;
    for (; stop < end && !IsLineEnd(*stop); ++stop) seen |= static_cast<unsigned char>(*stop);
    ascii = ascii && seen < 0x80;
    take(std::string_view(begin, static_cast<std::size_t>(stop - begin)), line);
    pos_ = static_cast<std::size_t>(stop - block_.data());
    if (pos_ == end_) continue;  // the line goes on in the next block
    const char c = block_[pos_];
    if (c == kCtrlZ) break;  // the next atText() ends the text
    ++pos_;
    // An LF right after a CR belongs to that line end.
    if (c == '\r' && atText() && block_[pos_] == '\n') ++pos_;
    break;
  }
  if (isUtf8() && !ascii && Utf8ToWin1252(line, decoded_)) line.swap(decoded_);
  return error_.empty();
}

}  // namespace tolv
