/*
 * Tests ReportSource, which opens a file, judges from its first record whether it is a report, and
 * then hands out one record per Read along with the number of bytes that record took. Files are
 * built with ReportWriter or from raw bytes. The tests check texts, parameters, truncated and
 * random input, and that bytes past each text stay zero. Open failures are checked as text in
 * Error while Name keeps the path. Close, the state after it, and ReportFileExists are checked
 * last.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

#include "support/FileSizeLimit.h"
#include "support/ScratchFolder.h"
#include "support/Unprivileged.h"
#include "common/SystemError.h"
#include "report/ReportSource.h"
#include "report/ReportWriter.h"
#include "support/RecordingServices.h"

namespace tolv {
namespace {

using testing::RecordingServices;
using testing::ScratchFolder;

// Every byte past the text must be zero, so nothing stray reaches drawing or export.
void ExpectCleanTail(const ReportRecord& r) {
  // The ASSERT only leaves this helper, but its failure still marks the calling test.
  for (std::size_t i = r.length; i < r.chars.size(); ++i) ASSERT_EQ(r.chars[i], 0) << "byte " << i;
}

// Only a file whose first record is an 'I' head with 1 counts as a report, even one just two bytes
// long. A head with 2, a 'T' first, plain text and an empty file do not count, yet each opens with
// no error.
TEST(ReportSourceTest, FirstRecordDecidesWhetherTheFileIsAReport) {
  struct Case {
    const char* what;
    std::string bytes;
    bool isReport;
  };
  const Case cases[] = {
      {"empty file", "", false},
      {"I 1", ReportWriter().Head(1).Cell("x", 3).Bytes(), true},
      {"I 2", ReportWriter().Head(2).Cell("x", 3).Bytes(), false},
      {"T first", ReportWriter().Cell("x", 3).Head(1).Bytes(), false},
      {"plain text", "Hola mundo\nsegunda linea\n", false},
      {"shorter than a head", "I\x01", true},
  };
  ScratchFolder folder;
  RecordingServices services;
  for (const Case& c : cases) {
    ReportSource source;
    EXPECT_TRUE(source.Open(folder.write("f.trf", c.bytes))) << c.what;
    EXPECT_EQ(source.IsReport(), c.isReport) << c.what;
    EXPECT_TRUE(source.Error().empty()) << c.what;
  }
}

TEST(ReportSourceTest, FirstReadReturnsTheSecondRecordAndCountsItsBytes) {
  ScratchFolder folder;
  const std::string path =
      folder.write("r.trf", ReportWriter()
                               .Head()
                               .Cell("abc", 10, CellAlign::Right, 2, {1, 2, 3, 4}, true)
                               .LineFeed(3)
                               .Bytes());
  ReportSource source;
  ASSERT_TRUE(source.Open(path));
  // 37 bytes in all: the head record takes 11, the cell 15 (11 plus a length byte and "abc"), and
  // the line feed 11.
  EXPECT_EQ(source.Size(), 11u + 15u + 11u);

  ReportRecord r;
  // Open already consumed the head record, so the first Read gives the cell.
  EXPECT_EQ(source.Read(r), 15u);
  EXPECT_EQ(r.kind, 'T');
  EXPECT_EQ(r.text(), "abc");
  // The four given bytes come first. Then width 10 reads back as 9, advance 2, alignment Right as
  // 3, and shading as 1.
  EXPECT_EQ((std::array<std::uint8_t, 8>{1, 2, 3, 4, 9, 2, 3, 1}), r.params);
  EXPECT_FALSE(source.AtEnd());
  EXPECT_EQ(source.Read(r), 11u);
  EXPECT_EQ(r.kind, 'L');
  EXPECT_EQ(r.p(2), 3);
  EXPECT_TRUE(source.AtEnd());
  // Past the end, Read returns 0 and leaves a default record.
  EXPECT_EQ(source.Read(r), 0u);
  EXPECT_EQ(r, ReportRecord{});
}

TEST(ReportSourceTest, TextHoldsOnlyTheCharactersTheFileHeld) {
  struct Case {
    const char* what;
    std::string record;  // one record, after the head
    std::size_t consumed;
    std::string text;
  };
  // A 'T' record's head is ten bytes. Byte 10 is the count N of bytes that follow, and the first
  // of those is the text length.
  const std::string head10("T\0\0\0\0\0\0\0\0\0", 10);
  const std::string long254(254, 'w');
  // The text is cut to the length byte, to N and to what the file holds. N 4 with length 200 and
  // "abc" gives "abc" in 15 bytes. N 6 with length 2 gives "ab" but still consumes all 17 bytes.
  const Case cases[] = {
      {"N = 0", head10 + '\0', 11, ""},
      {"N = 1, length 0", head10 + '\x01' + '\0', 12, ""},
      {"N = 255", head10 + '\xff' + '\xfe' + long254, 266, long254},
      {"length claims more than N holds", head10 + '\x04' + '\xc8' + "abc", 15, "abc"},
      {"length shorter than N", head10 + '\x06' + '\x02' + "abXYZ", 17, "ab"},
      {"file ends inside the text", head10 + '\x0a' + '\x09' + "abc", 15, "abc"},
      {"file ends at the length byte", head10 + '\x0a' + '\x09', 12, ""},
      {"file ends before N", std::string("T\x00\x05", 3), 3, ""},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    ReportSource source;
    // Each case follows a head record, so the first Read sees it.
    ASSERT_TRUE(source.Open(folder.write("f.trf", ReportWriter().Head().Bytes() + c.record)));
    ReportRecord r;
    EXPECT_EQ(source.Read(r), c.consumed) << c.what;
    EXPECT_EQ(r.text(), c.text) << c.what;
    ExpectCleanTail(r);
    EXPECT_TRUE(source.AtEnd()) << c.what;
  }
}

TEST(ReportSourceTest, TruncatedLastRecordKeepsItsMissingBytesZero) {
  ScratchFolder folder;
  const std::string whole = ReportWriter().Head().Cell("total", 8).Bytes();
  ReportSource source;
  ASSERT_TRUE(
      source.Open(folder.write("f.trf", whole.substr(0, whole.size() - 14))));  // 3 head bytes left
  ReportRecord r;
  EXPECT_EQ(source.Read(r), 3u);
  EXPECT_EQ(r.kind, 'T');
  EXPECT_EQ(r.p(2), 0);
  EXPECT_EQ(r.p(7), 0);
  EXPECT_EQ(r.length, 0);
  EXPECT_TRUE(source.AtEnd());
}

// Records of every text length, spanning many read blocks, come back intact.
TEST(ReportSourceTest, ReadsLongFilesAcrossBufferBoundaries) {
  // Text lengths cycle from 0 to 254 and widths from 1 to 200. Each width reads back one less as
  // p(6), that is i % 200.
  ReportWriter writer;
  writer.Head();
  const int count = 20000;
  for (int i = 0; i < count; ++i)
    writer.Cell(std::string(static_cast<std::size_t>(i % 255), char('a' + i % 26)), i % 200 + 1);
  ScratchFolder folder;
  ReportSource source;
  ASSERT_TRUE(source.Open(folder.write("big.trf", writer.Bytes())));
  // Starts from the 11-byte head that Open consumed.
  std::uint64_t consumed = 11;
  ReportRecord r;
  for (int i = 0; i < count; ++i) {
    ASSERT_FALSE(source.AtEnd()) << i;
    consumed += source.Read(r);
    ASSERT_EQ(r.kind, 'T') << i;
    ASSERT_EQ(r.length, std::min(i % 255, 254)) << i;
    ASSERT_EQ(r.p(6), i % 200) << i;
  }
  EXPECT_TRUE(source.AtEnd());
  EXPECT_EQ(consumed, writer.Bytes().size());
}

// Any bytes at all read to the end, one record per head, with clean texts.
TEST(ReportSourceTest, ArbitraryBytesReadToTheEndWithCleanTexts) {
  // A fixed seed gives every run the same bytes. About three quarters of them are below 12, which
  // keeps N small and the records many.
  std::mt19937 random(1234);
  ScratchFolder folder;
  for (int round = 0; round < 50; ++round) {
    std::string bytes(random() % 5000, '\0');
    for (char& b : bytes) b = static_cast<char>(random() % 4 == 0 ? random() % 256 : random() % 12);
    ReportSource source;
    ASSERT_TRUE(source.Open(folder.write("noise", bytes)));
    // Opening consumed the first record: its head and up to N data bytes.
    const std::size_t head = std::min<std::size_t>(bytes.size(), 11);
    // If the first record has a full head, Open also took up to N data bytes, or fewer if the file
    // ends first.
    const std::size_t data =
        head == 11 ? std::min<std::size_t>(std::uint8_t(bytes[10]), bytes.size() - 11) : 0;
    std::uint64_t consumed = head + data;
    ReportRecord r;
    while (!source.AtEnd()) {
      const std::size_t n = source.Read(r);
      ASSERT_GT(n, 0u);
      // 266 is the largest record: 11 head bytes plus an N of 255.
      ASSERT_LE(n, 266u);
      ExpectCleanTail(r);
      consumed += n;
    }
    EXPECT_EQ(consumed, bytes.size()) << round;
  }
}

// A failed Open leaves the reason in Error and keeps the name for the caller's message.
TEST(ReportSourceTest, OpenFailureSaysWhyAndKeepsTheName) {
  ScratchFolder folder;
  RecordingServices services;
  ReportSource source;
  const std::string missing = folder.path("nada.trf");
  EXPECT_FALSE(source.Open(missing));
  EXPECT_EQ(source.Error(), SystemErrorText(ENOENT));
  EXPECT_EQ(source.Name(), missing);

  // A folder is no document, nor is a FIFO: refused without reading or waiting.
  EXPECT_FALSE(source.Open(folder.dir()));
  EXPECT_EQ(source.Error(), "es una carpeta, no un archivo normal");
  const std::string fifo = folder.path("tubo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(source.Open(fifo));
  EXPECT_EQ(source.Error(), "es una tuber\xED" "a con nombre (FIFO), no un archivo normal");

  // An empty name also fails, and nothing is added to the services' error list.
  EXPECT_FALSE(source.Open(""));
  EXPECT_TRUE(services.errors.empty()) << "the caller shows it";
}

// A file the user may not read says so in words, not as a system code.
TEST(ReportSourceTest, AFileWithoutReadPermissionSaysSo) {
  // The folder stays enterable at 0755, while the file is made write-only at 0200, so only its
  // read permission is missing.
  ScratchFolder folder;
  ::chmod(folder.dir().c_str(), 0755);
  const std::string locked = folder.write("cerrado.trf", ReportWriter().Head().Bytes());
  ::chmod(locked.c_str(), 0200);
  // Opens inside testing::Unprivileged and compares the string it returns.
  EXPECT_EQ(testing::Unprivileged([&] {
              ReportSource source;
              return source.Open(locked) ? std::string("(opened)") : source.Error();
            }),
            "no tiene permiso de lectura");
}

TEST(ReportSourceTest, CloseKeepsTheNameAndAnswersWhetherAFileWasOpen) {
  ScratchFolder folder;
  ReportSource source;
  // With no file ever opened, Close answers true.
  EXPECT_TRUE(source.Close());  // no name yet
  const std::string path = folder.write("r.trf", ReportWriter().Head().Bytes());
  ASSERT_TRUE(source.Open(path));
  EXPECT_TRUE(source.Close());
  EXPECT_FALSE(source.IsOpen());
  EXPECT_EQ(source.Name(), path);
  // A second Close answers false. The closed source then reports size 0, not at end, and Read
  // throws.
  EXPECT_FALSE(source.Close());
  EXPECT_EQ(source.Size(), 0u);
  EXPECT_FALSE(source.AtEnd());
  ReportRecord r;
  EXPECT_THROW(source.Read(r), std::system_error);
}

TEST(ReportSourceTest, AFileExistsWhenItsNameIsGivenAndFound) {
  ScratchFolder folder;
  const std::string path = folder.write("r.trf", ReportWriter().Head().Cell("uno", 4).Bytes());
  EXPECT_TRUE(ReportFileExists(path));
  // A missing file and an empty name both answer false.
  EXPECT_FALSE(ReportFileExists(folder.path("otro.trf")));
  EXPECT_FALSE(ReportFileExists(""));
}

}  // namespace
}  // namespace tolv
