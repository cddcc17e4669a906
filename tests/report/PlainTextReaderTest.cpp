#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "report/PlainTextReader.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::ScratchFolder;

std::vector<std::string> ReadAll(const std::string& bytes, bool* utf8 = nullptr) {
  ScratchFolder folder;
  PlainTextReader reader;
  EXPECT_TRUE(reader.open(folder.write("t.txt", bytes)));
  std::vector<std::string> lines;
  std::string line;
  while (reader.next(line)) lines.push_back(line);
  EXPECT_EQ(reader.error(), "");
  if (utf8) *utf8 = reader.isUtf8();
  return lines;
}

using Lines = std::vector<std::string>;

TEST(PlainTextReader, LineEndsAndEndOfText) {
  struct Case {
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},  // LF alone ends a line too
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\n\n", {"a", ""}},
      {"a\r\nb\x1A"
       "c\r\nd",
       {"a", "b"}},  // Ctrl-Z ends the file
      {"\x1A"
       "abc",
       {}},
      {"x\tY\fZ", {"x\tY\fZ"}},  // tabs and form feeds stay
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAll(c.bytes), c.lines) << c.bytes;
}

TEST(PlainTextReader, LongLineKeepsItsFirst255CharactersAndTheNextLineFollows) {
  EXPECT_EQ(ReadAll(std::string(300, 'a') + "\r\nnext"), (Lines{std::string(255, 'a'), "next"}));
  // Counted in characters when the text is UTF-8: 300 "ñ" become 255 bytes 0xF1.
  std::string enes;
  for (int i = 0; i < 300; ++i) enes += "\xC3\xB1";
  EXPECT_EQ(ReadAll(enes + "\nfin"), (Lines{std::string(255, '\xF1'), "fin"}));
}

TEST(PlainTextReader, Utf8IsStoredAsWindows1252) {
  bool utf8 = false;
  EXPECT_EQ(ReadAll("ni\xC3\xB1o \xE2\x82\xAC \xE2\x98\x83\n", &utf8), Lines{"ni\xF1o \x80 ?"});
  EXPECT_TRUE(utf8);
  // A byte-order mark is not text.
  EXPECT_EQ(ReadAll("\xEF\xBB\xBF"
                    "a\xC3\xA1\r\n"),
            Lines{"a\xE1"});
  // Bytes after Ctrl-Z do not spoil the decision.
  EXPECT_EQ(ReadAll("\xC3\xB1\x1A\xFF"), Lines{"\xF1"});
}

TEST(PlainTextReader, AnythingElseIsTakenAsWindows1252Bytes) {
  bool utf8 = true;
  EXPECT_EQ(ReadAll("ni\xF1o\r\n", &utf8), Lines{"ni\xF1o"});
  EXPECT_FALSE(utf8);
}

// One pass: the encoding is decided where the first byte outside ASCII
// stands, from the rest of its block; the ASCII lines before it read the same
// either way, and a later line that is no UTF-8 keeps its bytes.
TEST(PlainTextReader, EncodingIsDecidedAtTheFirstByteOutsideAscii) {
  const std::string filler(70000, 'x');  // more than one block
  const std::string x255(255, 'x');
  struct Case {
    std::string bytes;
    Lines lines;
    bool utf8;
  };
  const Case cases[] = {
      {"\xC3\xB1\n" + filler + "\n\xF1", {"\xF1", x255, "\xF1"}, true},
      {filler + "\nni\xC3\xB1o", {x255, "ni\xF1o"}, true},
      {filler + "\nni\xF1o \xC3\xB1", {x255, "ni\xF1o \xC3\xB1"}, false},
      {filler + "\n", {x255}, false},
  };
  for (const Case& c : cases) {
    bool utf8 = !c.utf8;
    EXPECT_EQ(ReadAll(c.bytes, &utf8), c.lines) << c.bytes.substr(0, 8);
    EXPECT_EQ(utf8, c.utf8) << c.bytes.substr(0, 8);
  }
}

TEST(PlainTextReader, CharactersAndLineEndsAcrossBlockBoundaries) {
  const std::size_t block = 64 * 1024;
  // "ñ" split over the first two blocks, and a CR LF split over the next two.
  std::string bytes(block - 1, 'a');
  bytes += "\xC3\xB1\n";
  const std::string second(block - bytes.size() + block - 1, 'b');
  bytes += second + "\r\nc";
  EXPECT_EQ(ReadAll(bytes), (Lines{std::string(255, 'a'), std::string(255, 'b'), "c"}));
}

// The 255th character of a line split over two blocks is kept whole; what follows it is skipped.
TEST(PlainTextReader, TheLastCharacterOfALongLineIsKeptWholeAcrossBlocks) {
  const std::size_t block = 64 * 1024;
  std::string bytes(block - 256, 'x');
  bytes += "\n" + std::string(254, 'a') + "\xC3\xB1" + "\xC3\xB1zzz\nfin";
  const Lines lines = ReadAll(bytes);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], std::string(254, 'a') + "\xF1");
  EXPECT_EQ(lines[2], "fin");
}

TEST(PlainTextReader, MissingFileFailsWithTheSystemsText) {
  PlainTextReader reader;
  EXPECT_FALSE(reader.open("/nonexistent-folder/x.txt"));
  EXPECT_FALSE(reader.error().empty());
}

// Nothing but a regular file is read: a FIFO without a writer would block
// the open for ever, a device would never end.
TEST(PlainTextReader, SpecialFilesAreRefusedAtOnce) {
  ScratchFolder folder;
  const std::string fifo = folder.path("tubo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {fifo, "es una tuber\xED" "a con nombre (FIFO), no un archivo normal"},
      {"/dev/zero", "es un dispositivo, no un archivo normal"},
      {folder.dir(), "es una carpeta, no un archivo normal"},
  };
  for (const auto& c : cases) {
    PlainTextReader reader;
    EXPECT_FALSE(reader.open(c.path)) << c.path;
    EXPECT_EQ(reader.error(), c.error) << c.path;
  }
}

}  // namespace
}  // namespace tolv
