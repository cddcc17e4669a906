#pragma once
// Reads a plain-text file line by line, each line as the Windows-1252 text of
// one cell (at most 255 characters; the rest of a longer line is skipped).
// CR LF, CR and LF each end a line; Ctrl-Z ends the file. A file that is valid
// UTF-8 and not plain ASCII is decoded; any other file is taken as
// Windows-1252 bytes. Reads in blocks, so memory stays flat whatever the size.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace tolv {

class PlainTextReader {
 public:
  PlainTextReader();
  ~PlainTextReader();
  PlainTextReader(const PlainTextReader&) = delete;
  PlainTextReader& operator=(const PlainTextReader&) = delete;

  // False with error() set when the file cannot be opened or read.
  bool open(const std::string& path);
  // The next line; false at the end of the text or on a read error (error() set).
  bool next(std::string& line);
  bool isUtf8() const { return utf8_; }
  const std::string& error() const { return error_; }

 private:
  // The next byte, or -1 at the end of the text (end of file, Ctrl-Z, read error).
  int get();
  void unget() { --pos_; }
  bool fill();
  bool scanIsUtf8();
  void fail();

  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  std::vector<char> block_;
  std::size_t pos_ = 0, end_ = 0;
  bool atEnd_ = false;
  bool utf8_ = false;
  std::string error_;
};

}  // namespace tolv
