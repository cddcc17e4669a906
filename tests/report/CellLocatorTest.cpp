#include "report/CellLocator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FixedMetricsCanvas.h"
#include "report/ReportDocument.h"
#include "report/ReportWriter.h"
#include "support/RecordingServices.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::RecordingServices;
using testing::ScratchFolder;

// Page 1 ends in a larger font, which page 2 starts with; page 2 holds cells
// of every alignment side by side, a shaded one and the page-number escape.
std::string TwoPages() {
  ReportWriter w;
  w.Head();
  w.Cell("uno", 10, CellAlign::Left, 1);
  w.FontDelta(4);
  w.PageBreak();
  w.Cell("izquierda", 12).Cell("centro", 10, CellAlign::Centre).Cell("derecha", 9, CellAlign::Right, 1);
  w.Cell("Hoja $#P", 8, CellAlign::Left, 2, {}, true);
  w.DocumentFont();
  w.Cell("pie", 6, CellAlign::Right, 1);
  return w.Bytes();
}

class CellLocatorTest : public ::testing::TestWithParam<bool> {
 protected:
  CellLocatorTest() : canvas(96, GetParam()), doc(canvas, nullptr, folder.path("temp/")) {
    doc.UpdateGeometry(0);
    doc.LoadReport(folder.write("dos.trf", TwoPages()));
  }

  std::vector<Rect> Locate(std::int32_t page) {
    Outcome outcome = Done();
    std::vector<Rect> cells =
        LocateCells(doc.Work(), doc.Geometry(), canvas, page, doc.PageCount(), outcome);
    EXPECT_TRUE(outcome.ok());
    return cells;
  }

  RecordingServices services;
  ScratchFolder folder;
  FixedMetricsCanvas canvas;
  ReportDocument doc;
};

TEST_P(CellLocatorTest, CellsStandWhereThePageDrawsThem) {
  ASSERT_EQ(doc.PageCount(), 2);
  canvas.clear();
  doc.ShowPage(2);
  // Every text the page drew lies in the row of one located cell, in order.
  std::vector<FixedMetricsCanvas::Drawn> texts = canvas.texts();
  const std::vector<Rect> cells = Locate(2);
  ASSERT_EQ(cells.size(), 5u);
  const int lh = doc.Geometry().lineHeight();
  std::size_t cell = 0;
  for (const auto& t : texts) {
    while (cell < cells.size() && !(t.rect.top == cells[cell].top + 1 && t.rect.left >= cells[cell].left &&
                                     t.rect.right <= cells[cell].right))
      ++cell;
    ASSERT_LT(cell, cells.size()) << "«" << t.text << "» at " << t.rect.left << "," << t.rect.top;
  }
  // The cells of one line meet; each is as tall as a line.
  EXPECT_EQ(cells[0].left, 0);
  EXPECT_EQ(cells[1].left, cells[0].right);
  EXPECT_EQ(cells[2].left, cells[1].right);
  EXPECT_EQ(cells[3].top, cells[0].top + lh);
  EXPECT_EQ(cells[4].top, cells[3].top + 2 * lh);
  for (const Rect& r : cells) EXPECT_EQ(r.bottom - r.top, lh);
  // The larger font page 1 left behind makes page 2's first cells wider than the last.
  EXPECT_GT((cells[0].right - cells[0].left) / 12, (cells[4].right - cells[4].left) / 6);
}

TEST_P(CellLocatorTest, ThePageCanvasIsLeftAsItWas) {
  doc.ShowPage(1);
  const FontSpec font = canvas.font();
  const std::size_t drawn = canvas.drawn().size();
  EXPECT_EQ(Locate(2).size(), 5u);
  EXPECT_EQ(canvas.font(), font);
  EXPECT_EQ(canvas.drawn().size(), drawn);
  EXPECT_EQ(doc.CurrentPage(), 1);
}

TEST_P(CellLocatorTest, APageOutsideTheDocumentHasNoCells) {
  EXPECT_EQ(Locate(1).size(), 1u);
  EXPECT_TRUE(Locate(0).empty());
  EXPECT_TRUE(Locate(3).empty());
}

INSTANTIATE_TEST_SUITE_P(FixedAndProportional, CellLocatorTest, ::testing::Bool());

}  // namespace
}  // namespace tolv
