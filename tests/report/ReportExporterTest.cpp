/*
 * Builds work records by hand, stores them in a WorkFile inside a scratch folder and runs
 * ExportReport on them, comparing the plain text or RTF it writes byte for byte. Cell and Feed
 * produce the 'T' and 'L' records. The fixture's Export re-creates the work file on each call, so
 * one test can export several record sets in turn. Other tests check the progress dialog recorded
 * by RecordingServices, and that a cancelled or failed export, or a target that cannot be created,
 * leaves the old target untouched and no extra file behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/FileSizeLimit.h"
#include "report/ReportExporter.h"
#include "report/WorkFile.h"
#include "support/RecordingServices.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::FileSizeLimit;
using testing::RecordingServices;
using testing::ScratchFolder;

// One text cell. Aggregate order is text, width, align, advance, shaded, so {"A", 4, 1, 0} means
// width 4, alignment 1 and advance 0, even though advance goes to slot 7 and alignment to slot 8.
struct CellSpec {
  std::string text;
  int width;            // p6
  int align;            // p8
  int advance;          // p7
  bool shaded = false;  // p9
};

// Each number is cast to one byte, so values above 255 would wrap; the tests stay below that.
WorkRecord Cell(std::int32_t page, const CellSpec& c) {
  WorkRecord w;
  w.page = page;
  w.record.kind = 'T';
  w.record.setText(c.text);
  w.record.setP(6, static_cast<std::uint8_t>(c.width));
  w.record.setP(8, static_cast<std::uint8_t>(c.align));
  w.record.setP(7, static_cast<std::uint8_t>(c.advance));
  w.record.setP(9, c.shaded ? 1 : 0);
  return w;
}

// An 'L' record asking for the given number of line feeds in parameter 2.
WorkRecord Feed(std::int32_t page, int lines) {
  WorkRecord w;
  w.page = page;
  w.record.kind = 'L';
  w.record.setP(2, static_cast<std::uint8_t>(lines));
  return w;
}

// The text expected between pages of a text export: three newlines, a row of 80 asterisks, then
// four newlines.
std::string Separator() { return "\n\n\n" + std::string(80, '*') + "\n\n\n\n"; }

class ReportExporterTest : public ::testing::Test {
 protected:
  // The ASSERT only leaves Store, so a failed Create still lets the caller go on to export. The
  // flush comes after all writes and before any export opens the file.
  void Store(const std::vector<WorkRecord>& records) {
    ASSERT_TRUE(work.Create("informe.trf", folder.dir()));
    for (const WorkRecord& r : records) work.Write(r.page, r.record);
    work.Flush();
  }
  // Always exports to the same salida.txt, so each call overwrites the previous output.
  std::string Export(const std::vector<WorkRecord>& records, ExportOptions options = {}) {
    Store(records);
    const std::string target = folder.path("salida.txt");
    EXPECT_TRUE(ExportReport(work, target, options).ok());
    return ScratchFolder::read(target);
  }
  // Every file of the folder except the work file.
  std::vector<std::string> OutputFiles() const {
    // Filtering is by extension only, so anything else left in the folder, such as a half-written
    // target, shows up in the list.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.dir()))
      if (entry.path().extension() != ".$$$") names.push_back(entry.path().filename().string());
    return names;
  }

  RecordingServices services;
  // Declared before work, so work is destroyed while its folder still exists.
  ScratchFolder folder;
  WorkFile work;
};

// Each cell is padded to its width and followed by one space. "A" left-aligned in 4 gives "A   ",
// and "B" with alignment 3 is right-aligned in 2 as " B". The line is therefore "A", five spaces,
// "B" and a space. Advance 0 on the first cell keeps both cells on one line.
TEST_F(ReportExporterTest, CellsAreFittedToTheirWidthsAndJoined) {
  const std::vector<WorkRecord> line = {Cell(1, {"A", 4, 1, 0}), Cell(1, {"B", 2, 3, 1})};
  EXPECT_EQ(Export(line), "A     B \n");
  // A proportional page font widens every cell by four characters.
  EXPECT_EQ(Export(line, {ExportKind::Text, 10, false}),
            "A        "
            "     B \n");
  // Alignment 2 centres: "ab" in width 6 becomes two spaces, "ab" and two spaces, then the
  // trailing space.
  EXPECT_EQ(Export({Cell(1, {"ab", 6, 2, 1})}), "  ab   \n");
  // Longer texts are cut to the cell.
  EXPECT_EQ(Export({Cell(1, {"abcdef", 3, 1, 1})}), "abc \n");
}

// The advance of a line's last cell, or an 'L' record, decides how many newlines follow. A shaded
// line gets a row of dashes as long as the written line, so "ab " gives "---".
TEST_F(ReportExporterTest, LineEndsBlankLinesAndShading) {
  struct Case {
    const char* what;
    std::vector<WorkRecord> records;
    std::string out;
  };
  const Case cases[] = {
      {"L after nothing", {Feed(1, 3)}, "\n\n\n"},
      {"L ends the line", {Cell(1, {"x", 1, 1, 0}), Feed(1, 3)}, "x \n\n\n"},
      {"advance 2", {Cell(1, {"x", 1, 1, 2})}, "x \n\n"},
      {"alignment 0 is left out but ends the line",
       {Cell(1, {"a", 1, 1, 0}), Cell(1, {"zz", 2, 0, 1})},
       "a \n"},
      {"shaded line is underlined", {Cell(1, {"ab", 2, 1, 1, true})}, "ab \n---\n"},
      {"pending last line", {Cell(1, {"fin", 3, 1, 0})}, "fin \n"},
  };
  // Streaming c.what names the failing case, since all cases share one loop.
  for (const Case& c : cases) EXPECT_EQ(Export(c.records), c.out) << c.what;
}

// The escape $#P is replaced by each record's page number, and one Separator goes between
// consecutive pages.
TEST_F(ReportExporterTest, PagesAreSeparatedAndNumbered) {
  EXPECT_EQ(Export({Cell(1, {"p $#P", 5, 1, 1}), Cell(2, {"p $#P", 5, 1, 1}),
                    Cell(3, {"p $#P", 5, 1, 1})}),
            "p 1 \n" + Separator() + "p 2 \n" + Separator() + "p 3 \n");
  // Records of page 0 get a separator before them and another when page 1 begins.
  EXPECT_EQ(Export({Cell(0, {"a", 1, 1, 1}), Cell(1, {"b", 1, 1, 1})}),
            Separator() + "a \n" + Separator() + "b \n");
}

// The cell text is Windows-1252 bytes and the expected output is UTF-8. The literal is split so
// that the hex escape ends before the following letter.
TEST_F(ReportExporterTest, TextIsWrittenAsUtf8) {
  EXPECT_EQ(Export({Cell(1, {"Espa\xF1"
                             "a \x80",
                             8, 1, 1})}),
            "España € \n");
}

// Expects a backslash, braces and a byte above 127 to be escaped, the shaded cell to be bold, a
// page break as a {\page} group and CRLF line ends. \fs24 is the font size 12 counted in
// half-points.
TEST_F(ReportExporterTest, RtfDocumentWithEscapedTexts) {
  const std::string rtf = Export({Cell(1, {"a\\{b}\xF1", 6, 1, 1, true}), Cell(2, {"c", 1, 1, 1})},
                                 {ExportKind::Rtf, 12, true});
  EXPECT_EQ(rtf,
            "{\\rtf1\\ansi\\deff0\\paperw16840\\paperh16840\\margl567{\\fonttbl1{\\f0\\froman"
            "\\fcharset0\\ Courier New;}}\\f0\\fs24\r\n"
            "{\\f0\\b a\\\\\\{b\\}\\'f1 \\par}\r\n"
            "{\\page}\r\n"
            "{c \\par}\r\n"
            "}\r\n");
}

// The 250 braces escape to 500 characters. The check only asks that the line still ends with the
// paragraph close followed by the document's closing brace.
TEST_F(ReportExporterTest, ALongRtfLineKeepsItsClosingBrace) {
  const std::string rtf =
      Export({Cell(1, {std::string(250, '{'), 250, 1, 1})}, {ExportKind::Rtf, 10, true});
  EXPECT_NE(rtf.find("\\{\\{ \\par}\r\n}\r\n"), std::string::npos);
}

// With no records the outcome is NothingToDo and no target file is created.
TEST_F(ReportExporterTest, EmptyWorkFileWritesNothing) {
  Store({});
  EXPECT_EQ(ExportReport(work, folder.path("x.txt"), {}).kind(), Outcome::Kind::NothingToDo);
  EXPECT_TRUE(OutputFiles().empty());
}

// Three records give a progress total of 3, whatever the page count. The dialog text is the
// target's file name without its folder, and the dialog is opened and closed once.
TEST_F(ReportExporterTest, ProgressCountsTheRecordsAndNamesTheTarget) {
  Store({Cell(1, {"a", 1, 1, 1}), Cell(2, {"b", 1, 1, 1}), Cell(2, {"c", 1, 1, 1})});
  ASSERT_TRUE(ExportReport(work, folder.path("x.txt"), {}).ok());
  ASSERT_EQ(services.opened.size(), 1u);
  EXPECT_EQ(services.opened[0].title, "Guardando informe como ...");
  EXPECT_EQ(services.opened[0].text, "x.txt");
  EXPECT_EQ(services.opened[0].total, 3u);
  EXPECT_EQ(services.closes, 1);
}

// Fifty records over five pages; the recording services cancel after ten progress steps.
TEST_F(ReportExporterTest, CancelLeavesNoFileAndTheOldTargetWhole) {
  std::vector<WorkRecord> records;
  for (int i = 0; i < 50; ++i) records.push_back(Cell(1 + i / 10, {"linea", 5, 1, 1}));
  Store(records);
  const std::string target = folder.write("viejo.txt", "contenido anterior");
  services.cancelAfterSteps = 10;
  const Outcome cancelled = ExportReport(work, target, {});
  EXPECT_EQ(cancelled.kind(), Outcome::Kind::Cancelled);
  EXPECT_EQ(ScratchFolder::read(target), "contenido anterior");
  EXPECT_EQ(OutputFiles(), std::vector<std::string>{"viejo.txt"});
  EXPECT_EQ(cancelled.notices(), (std::vector<Notice>{{Notice::Dialog::ErrorMessage,
                                                       "Error guardando archivo ...", ""}}));

  // cancelAfterSteps is still set, so this export is cancelled too and nuevo.txt must not appear.
  EXPECT_EQ(ExportReport(work, folder.path("nuevo.txt"), {}).kind(), Outcome::Kind::Cancelled);
  EXPECT_EQ(OutputFiles(), std::vector<std::string>{"viejo.txt"});
}

// 5000 cells of width 40 go well past the 100,000-byte limit, so a write fails partway through.
TEST_F(ReportExporterTest, AFailedWriteLeavesNoFileAndTheOldTargetWhole) {
  std::vector<WorkRecord> records;
  for (int i = 0; i < 5000; ++i)
    records.push_back(Cell(1 + i / 50, {"linea de informe", 40, 1, 1}));
  Store(records);
  const std::string target = folder.write("viejo.txt", "contenido anterior");
  // Starts as Done() so it can be assigned inside the scope below. The limit is restored when that
  // scope ends, before the checks run.
  Outcome outcome = Done();
  {
    FileSizeLimit limit(100 * 1000);
    outcome = ExportReport(work, target, {});
  }
  EXPECT_EQ(outcome.kind(), Outcome::Kind::Failed);
  EXPECT_EQ(ScratchFolder::read(target), "contenido anterior");
  EXPECT_EQ(OutputFiles(), std::vector<std::string>{"viejo.txt"});
  ASSERT_EQ(outcome.notices().size(), 1u);
  EXPECT_EQ(outcome.notices()[0].dialog, Notice::Dialog::ErrorMessage);
  EXPECT_EQ(outcome.notices()[0].message, "Error guardando archivo ...");
  EXPECT_FALSE(outcome.notices()[0].details.empty());  // the system's text
}

// The target's folders do not exist, so creating it fails before any progress dialog is opened.
TEST_F(ReportExporterTest, ATargetThatCannotBeCreatedIsReported) {
  Store({Cell(1, {"a", 1, 1, 1})});
  const Outcome outcome =
      ExportReport(work, folder.path("no/existe/x.rtf"), {ExportKind::Rtf, 10, true});
  EXPECT_EQ(outcome.kind(), Outcome::Kind::Failed);
  ASSERT_EQ(outcome.notices().size(), 1u);
  EXPECT_EQ(outcome.notices()[0].message, "Imposible crear archivo ...");
  EXPECT_TRUE(services.opened.empty());
}

}  // namespace
}  // namespace tolv
