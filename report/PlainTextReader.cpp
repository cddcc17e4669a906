#include "report/PlainTextReader.h"

#include <cerrno>
#include <cstring>

#include "common/TextFit.h"
#include "common/Win1252.h"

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
PlainTextReader::~PlainTextReader() = default;

bool PlainTextReader::open(const std::string& path) {
  file_.reset(std::fopen(path.c_str(), "rb"));
  pos_ = end_ = 0;
  atEnd_ = false;
  error_.clear();
  if (!file_) {
    fail();
    return false;
  }
  utf8_ = scanIsUtf8();
  if (!error_.empty()) return false;
  std::rewind(file_.get());
  pos_ = end_ = 0;
  atEnd_ = false;
  if (utf8_) {
    // A byte-order mark is no text of the first line.
    for (char c : kUtf8Bom) {
      if (get() != static_cast<unsigned char>(c)) {
        std::rewind(file_.get());
        pos_ = end_ = 0;
        atEnd_ = false;
        break;
      }
    }
  }
  return true;
}

// One pass over the text up to Ctrl-Z: valid UTF-8 with at least one byte
// outside ASCII.
bool PlainTextReader::scanIsUtf8() {
  std::string carry;
  bool nonAscii = false;
  for (;;) {
    const std::size_t got = std::fread(block_.data(), 1, block_.size(), file_.get());
    if (got < block_.size() && std::ferror(file_.get())) {
      fail();
      return false;
    }
    std::string_view bytes(block_.data(), got);
    const auto ctrlZ = bytes.find(kCtrlZ);
    const bool last = got < block_.size() || ctrlZ != std::string_view::npos;
    bytes = bytes.substr(0, ctrlZ);
    carry.append(bytes);
    const std::size_t complete = last ? carry.size() : CompleteLength(carry);
    const std::string_view whole = std::string_view(carry).substr(0, complete);
    for (char c : whole) nonAscii = nonAscii || static_cast<unsigned char>(c) >= 0x80;
    if (!Utf8ToWin1252(whole)) return false;
    carry.erase(0, complete);
    if (last) return nonAscii;
  }
}

bool PlainTextReader::fill() {
  if (atEnd_ || !file_) return false;
  end_ = std::fread(block_.data(), 1, block_.size(), file_.get());
  pos_ = 0;
  if (end_ == 0) {
    atEnd_ = true;
    if (std::ferror(file_.get())) fail();
    return false;
  }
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
    if (!utf8_ || !IsContinuation(static_cast<unsigned char>(c))) ++chars;
    if (chars <= kMaxShortText) line.push_back(static_cast<char>(c));
  }
  if (utf8_) line = Utf8ToWin1252(line).value_or(line);
  return error_.empty();
}

void PlainTextReader::fail() { error_ = std::strerror(errno); }

}  // namespace tolv
