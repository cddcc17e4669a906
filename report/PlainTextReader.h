#pragma once
// Reads a plain-text file line by line, each line as the Windows-1252 text of
// one cell (at most 255 characters; the rest of a longer line is skipped).
// CR LF, CR and LF each end a line; Ctrl-Z ends the file. The file is read
// once, in blocks, so memory stays flat whatever the size. Its encoding is
// decided where the first byte outside ASCII appears (lines before it read
// the same either way): UTF-8 when that block from there on is valid UTF-8
// (or the file starts with a byte-order mark), Windows-1252 otherwise; a later
// line that is not valid UTF-8 keeps its bytes. Only regular files are opened,
// and Cancel of the progress window ends the text also inside a long line.
#include <string>
#include <string_view>
#include <vector>

namespace tolv {

class PlainTextReader {
 public:
  PlainTextReader();
  ~PlainTextReader();
  PlainTextReader(const PlainTextReader&) = delete;
  PlainTextReader& operator=(const PlainTextReader&) = delete;

  // False with error() set when the file cannot be opened or is no regular file.
  bool open(const std::string& path);
  // The next line; false at the end of the text or on a read error (error() set).
  bool next(std::string& line);
  bool isUtf8() const { return encoding_ == Encoding::Utf8; }
  const std::string& error() const { return error_; }

 private:
  enum class Encoding { Undecided, Utf8, Ansi };

  // True when a byte of text follows (false at the end of the file, Ctrl-Z, a
  // read error or Cancel).
  bool atText();
  // Adds bytes of a line until it holds kMaxShortText characters; the rest is skipped.
  void take(std::string_view bytes, std::string& line) const;
  bool fill();
  void decide();
  void close();

  int fd_ = -1;
  std::vector<char> block_;
  std::size_t pos_ = 0, end_ = 0;
  bool atEnd_ = false;
  Encoding encoding_ = Encoding::Undecided;
  std::string error_;
  std::string decoded_;  // reused for each line, so no line costs an allocation
};

}  // namespace tolv
