/*
 * Checks how PrintJob draws report cells on a fake printer at 10 pixels per millimetre. Begin
 * starts a job whose margins put the origin at (200, 150) with a blue pen, and Sheet ends the job
 * so the last sheet can be read back. The cases cover where cells and line feeds land, border
 * widths, cell widths for fixed and proportional fonts, shading, sheet numbering, and that an
 * aborted job draws nothing more.
 */
#include "print/PrintJob.h"

#include <gtest/gtest.h>

#include "FakeJobPrinter.h"
#include "PrintFixture.h"
#include "RecordingPrintProgress.h"

namespace tolv::testing {
namespace {

using Op = FixedMetricsCanvas::Op;

// Margins 20 and 15 mm at 10 pixels per mm; the font is 15 pixels wide per
// character and 38 high, so a line is 48.
class PrintJobTest : public ::testing::Test {
protected:
  // The flag reaches only the printer, which picks fixed or proportional metrics for its sheet
  // canvas.
  explicit PrintJobTest(bool proportional = false) : printer(proportional) {}

  void Begin() {
    PrintJobParams params;
    params.font = FontSpec{"Courier New", 10, kBold, kBlack};
    params.penColour = Rgb(0, 0, 255);
    params.leftMarginMm = 20;
    params.topMarginMm = 15;
    params.title = "Ventas";
    job.BeginPrintJob(params);
  }
  // EndPrintJob makes the printer store the sheet in progress, so the last entry is that sheet.
  const std::vector<FixedMetricsCanvas::Drawn>& Sheet() {
    job.EndPrintJob();
    return printer.sheets.back();
  }

  FakeJobPrinter printer;
  PumpedClockServices services;
  RecordingPrintProgress progress;
  // Declared after printer, so printer is constructed first and outlives job, which refers to it.
  PrintJob job{printer};
};

class ProportionalPrintJobTest : public PrintJobTest {
protected:
  ProportionalPrintJobTest() : PrintJobTest(true) {}
};

TEST_F(PrintJobTest, CellsStartAtTheMarginsAndFeedsReturnThere) {
  Begin();
  job.PrintTextCell(Cell("AB", 4, 2));
  job.PrintTextCell(Cell("CD", 2));
  job.PrintTextCell(Cell("EF", 2));
  Sheet();
  const auto cells = printer.texts(0);
  ASSERT_EQ(cells.size(), 3u);
  // A cell of n characters takes n + 1 character widths, here 5 * 15 = 75; the text box starts one
  // pixel below the line and ends at its foot, and the text itself starts 10 pixels, 1 mm, in.
  EXPECT_EQ(cells[0].rect, (Rect{200, 151, 200 + 5 * 15, 150 + 48}));
  EXPECT_EQ(cells[0].x, 210);
  EXPECT_EQ(cells[0].font.style, kPlain);  // the document font prints plain
  EXPECT_EQ(cells[1].rect.left, 200);
  // Two feeds after the first cell move down two lines and back to the left margin.
  EXPECT_EQ(cells[1].rect.top, 150 + 2 * 48 + 1);
  // Beside a cell two characters wide, so (2 + 1) * 15 = 45 pixels to the right.
  EXPECT_EQ(cells[2].rect.left, 200 + 3 * 15);
}

TEST_F(PrintJobTest, BordersAreFifthsOfAMillimetreInThePenColour) {
  Begin();
  ReportRecord cell = Cell("A", 1);
  // Border widths are in fifths of a millimetre: 3 fifths is 0.6 mm, 6 pixels, and 1 fifth is 2
  // pixels.
  cell.setP(2, 3);  // left
  cell.setP(5, 1);  // bottom
  job.PrintTextCell(cell);
  std::vector<FixedMetricsCanvas::Drawn> lines;
  for (const auto& d : Sheet())
    if (d.op == Op::Line) lines.push_back(d);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].penWidth, 6);
  EXPECT_EQ(lines[0].rect, (Rect{200, 150, 200, 198}));
  EXPECT_EQ(lines[1].penWidth, 2);
  // The bottom border spans the cell's (1 + 1) * 15 = 30 pixels along the line's foot at 198.
  EXPECT_EQ(lines[1].rect, (Rect{200, 198, 230, 198}));
  EXPECT_EQ(lines[1].pen, Rgb(0, 0, 255));
}

TEST_F(PrintJobTest, FixedPitchCellOfNoWidthHoldsItsWholeText) {
  Begin();
  job.PrintTextCell(Cell("Total general", 0, 1));
  job.PrintTextCell(Cell("x", 1));
  Sheet();
  EXPECT_EQ(printer.texts(0).at(0).text, "Total general");
  // Thirteen characters plus one: 14 * 15.
  EXPECT_EQ(printer.texts(0).at(0).rect.right, 200 + 14 * 15);
}

TEST_F(ProportionalPrintJobTest, ProportionalCellOfNoWidthIsOneXWide) {
  Begin();
  job.PrintTextCell(Cell("Total general", 0));
  Sheet();
  EXPECT_EQ(printer.texts(0).at(0).rect.right, 200 + 15);
}

TEST_F(ProportionalPrintJobTest, RightAlignedTextRunsPastItsCell) {
  Begin();
  ReportRecord cell = Cell("MMMMMM", 2);
  cell.setP(8, 3);
  job.PrintTextCell(cell);
  Sheet();
  const auto text = printer.texts(0).at(0);
  EXPECT_EQ(text.rect.left, 200);
  // M is 22 pixels wide in the proportional metrics; six of them plus 15 reach 347, beyond 245,
  // where the cell ends.
  EXPECT_EQ(text.rect.right, 200 + 6 * 22 + 15);  // past the cell's 45 pixels
}

TEST_F(PrintJobTest, ShadedCellIsGreyAndTheNextOneWhite) {
  Begin();
  ReportRecord shaded = Cell("A", 2);
  shaded.setP(9, 1);
  job.PrintTextCell(shaded);
  job.PrintTextCell(Cell("B", 2));
  Sheet();
  EXPECT_EQ(printer.texts(0).at(0).brush, kShadeGrey);
  // Shading applies to its own cell only; the next cell's background goes back to white.
  EXPECT_EQ(printer.texts(0).at(1).brush, kWhite);
}

TEST_F(PrintJobTest, SheetsAreNumberedWithinTheJobAndNeverStartBlank) {
  Begin();
  job.NewPrintPage();  // nothing printed yet: no new sheet
  job.PrintTextCell(Cell("$#P", 3));
  job.NewPrintPage();
  job.PrintTextCell(Cell("p. $#P", 6));
  Sheet();
  ASSERT_EQ(printer.sheets.size(), 2u);
  // $#P becomes the sheet number within the job, padded with spaces to the cell's width: 3
  // characters here, 6 on the second sheet.
  EXPECT_EQ(printer.texts(0).at(0).text, "1  ");
  EXPECT_EQ(printer.texts(1).at(0).text, "p. 2  ");
  // Progress hears of each sheet after the first.
  EXPECT_EQ(progress.pages, std::vector<std::int32_t>{2});
  EXPECT_EQ(printer.jobs, std::vector<std::string>{"Ventas"});
}

TEST_F(PrintJobTest, NothingIsDrawnOnceTheJobIsAborted) {
  Begin();
  job.AbortPrintJob();
  job.PrintTextCell(Cell("A", 1));
  job.PrintLineFeeds(1);
  job.NewPrintPage();
  EXPECT_TRUE(job.PrintJobStopped());
  job.EndPrintJob();
  // EndPrintJob on an aborted job does not finish the document, yet it still closes the progress
  // once.
  EXPECT_EQ(printer.ended, 0);
  EXPECT_EQ(progress.closes, 1);
}

}  // namespace
}  // namespace tolv::testing
