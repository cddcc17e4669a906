/*
 * Checks ImportTextFile, which reads a text file into a WorkFile as one left-aligned 'T' record
 * per line, each tagged with its page, while a progress window stays open and can cancel the
 * import. The fixture creates the work file, writes the source into a scratch folder and reads the
 * stored records back with WorkReader. RecordingServices notes the progress windows and answers
 * the cancel questions. Pages come from PaginationInput's page and line heights, and the result
 * carries the status, page count and any error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FileSizeLimit.h"
#include "report/TextImporter.h"
#include "report/WorkFile.h"
#include "support/RecordingServices.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::FileSizeLimit;
using testing::RecordingServices;
using testing::ScratchFolder;

// Three lines of 20 pixels fit on a page of 62; the fourth starts the next page.
const PaginationInput kThreeLinesPerPage{62, 20};

// Each line is CRLF-ended, so n lines give n records. At three lines a page that makes (n + 2) / 3
// pages, but never fewer than one.
std::string Lines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "linea " + std::to_string(i) + "\r\n";
  return text;
}

class TextImporterTest : public ::testing::Test {
 protected:
  // Creating the work file again empties it, so one test can import several times.
  PaginationResult Import(const std::string& text, PaginationInput input = kThreeLinesPerPage) {
    EXPECT_TRUE(work.Create("datos.txt", folder.dir()));
    return ImportTextFile(folder.write("datos.txt", text), work, input);
  }
  std::vector<WorkRecord> Stored() {
    std::vector<WorkRecord> all;
    WorkReader reader(work);
    for (WorkRecord r; reader.Read(r);) all.push_back(r);
    return all;
  }

  RecordingServices services;
  ScratchFolder folder;
  WorkFile work;
};

TEST_F(TextImporterTest, EachLineIsALeftCellThatAdvancesOneLine) {
  // Four line ends give three records. The empty line becomes an empty cell, and the trailing CRLF
  // adds no record.
  const PaginationResult result = Import("uno\r\n\r\n\tdos\f\r\n");
  EXPECT_EQ(result.status, PaginationStatus::Completed);
  EXPECT_EQ(result.pageCount, 1);
  const std::vector<WorkRecord> stored = Stored();
  ASSERT_EQ(stored.size(), 3u);
  ReportRecord expected;
  expected.kind = 'T';
  // The tab reaches column 8, "dos" adds 3 and the form feed counts as one column: 8 + 3 + 1 = 12.
  expected.setText("\tdos\f");
  expected.setP(6, 12);  // the tab takes the line to column 8
  expected.setP(7, 1);
  EXPECT_EQ(stored[2].record, expected);
  EXPECT_EQ(stored[1].record.p(6), 0);
  EXPECT_EQ(stored[1].record.text(), "");
  ASSERT_EQ(services.opened.size(), 1u);
  EXPECT_EQ(services.opened[0].title, "Cargando Archivo ...");
  EXPECT_EQ(services.opened[0].mode, 2);
  EXPECT_EQ(services.closes, 1);
}

TEST(TextLineRecordTest, TheCellHoldsTheColumnsTheTabsReach) {
  struct Case {
    std::string line;
    int width;
  };
  const Case cases[] = {
      {"uno", 3},
      {"uno\tdos\ttres", 20},
      {"\t", 8},
      {"1234567\t8", 9},
      {"12345678\t9", 17},
      {std::string(40, '\t'), 255},  // capped
  };
  // Tabs stop every 8 columns. For "12345678\t9", the tab moves from 8 to 16 and the 9 gives 17.
  // Forty tabs would reach 320, which is capped at 255.
  for (const Case& c : cases) EXPECT_EQ(TextLineRecord(c.line).p(6), c.width) << c.line.size();
}

TEST_F(TextImporterTest, PagesBreakOnlyWhenTheNextLineWouldNotFit) {
  struct Case {
    int lines;
    std::int32_t pages;
  };
  // Zero lines still report one page.
  for (const Case c : {Case{0, 1}, Case{3, 1}, Case{4, 2}, Case{6, 2}, Case{7, 3}}) {
    const PaginationResult result = Import(Lines(c.lines));
    EXPECT_EQ(result.pageCount, c.pages) << c.lines << " lines";
    const std::vector<WorkRecord> stored = Stored();
    ASSERT_EQ(stored.size(), static_cast<std::size_t>(c.lines));
    for (std::size_t i = 0; i < stored.size(); ++i)
      EXPECT_EQ(stored[i].page, static_cast<std::int32_t>(i / 3 + 1));
  }
}

TEST_F(TextImporterTest, Utf8TextIsStoredAsWindows1252) {
  Import(
      "Espa\xC3\xB1"
      "a\n");
  const std::vector<WorkRecord> stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].record.text(),
            "Espa\xF1"
            "a");
  // The width counts the converted bytes: "España" is six single-byte characters, though it is
  // seven UTF-8 bytes.
  EXPECT_EQ(stored[0].record.p(6), 6);
}

// Cancels once the loop has asked a given number of times.
class CancelAfterQuestions : public RecordingServices {
 public:
  explicit CancelAfterQuestions(int n) : left_(n) {}
  // The decrement runs only while a window is open. With n questions allowed, question n + 1 is
  // the first to cancel.
  bool progressCancelled() override { return progressIsOpen && --left_ < 0; }

 private:
  int left_;
};

TEST(TextImporterCancel, KeepsTheLinesReadSoFar) {
  // The reader asks once before its first block, the import before each line.
  CancelAfterQuestions services(6);
  ScratchFolder folder;
  WorkFile work;
  ASSERT_TRUE(work.Create("x.txt", folder.dir()));
  const PaginationResult result =
      ImportTextFile(folder.write("x.txt", Lines(20)), work, kThreeLinesPerPage);
  EXPECT_EQ(result.status, PaginationStatus::Cancelled);
  EXPECT_EQ(work.Count(), 5);
  EXPECT_EQ(result.pageCount, 2);
}

// A line of megabytes must not keep Cancel waiting: the reader asks before
// each block, so the import stops inside the first line.
TEST(TextImporterCancel, AnswersInsideALongLine) {
  CancelAfterQuestions services(3);
  ScratchFolder folder;
  WorkFile work;
  ASSERT_TRUE(work.Create("x.txt", folder.dir()));
  const std::string text = std::string(4 << 20, 'a') + "\r\nsegunda\r\n";
  const PaginationResult result = ImportTextFile(folder.write("x.txt", text), work, kThreeLinesPerPage);
  EXPECT_EQ(result.status, PaginationStatus::Cancelled);
  // One record is stored even though the cancel came before the first line ended.
  EXPECT_EQ(work.Count(), 1);
}

TEST_F(TextImporterTest, AFailedWriteKeepsThePagesThatReachedTheFile) {
  const std::string text = Lines(3000);
  const std::string path = folder.write("big.txt", text);
  ASSERT_TRUE(work.Create("big.txt", folder.dir()));
  PaginationResult result;
  {
    // The limit caps the work file at 272000 bytes, so writing fails well before all 3000 lines
    // are stored.
    FileSizeLimit limit(272 * 1000);
    result = ImportTextFile(path, work, kThreeLinesPerPage);
  }
  EXPECT_EQ(result.status, PaginationStatus::WriteFailed);
  EXPECT_FALSE(result.errorText.empty());
  const std::vector<WorkRecord> stored = Stored();
  ASSERT_FALSE(stored.empty());
  EXPECT_LT(stored.size(), 3000u);
  // The reported page count follows the last record that reached the file.
  EXPECT_EQ(result.pageCount, stored.back().page);
}

}  // namespace
}  // namespace tolv
