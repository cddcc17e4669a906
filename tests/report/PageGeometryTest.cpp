/*
 * Tests PageGeometry, which turns paper size, margins in millimetres, the document font and an
 * optional printer into sheet pixel sizes and a page capacity in lines and characters. A zoom step
 * then rescales those pixels without changing the capacity. ComputePageGeometry runs first;
 * ApplyZoom, SetLeftMarginWidth and SetTopMarginHeight take pixels at the current zoom and store
 * millimetres as at 100 percent. The fixture fixes the decimal separator and restores the format
 * settings afterwards, because margin captions depend on them.
 */
#include "report/PageGeometry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

#include "FakePrinterDevice.h"
#include "common/FormatSettings.h"
#include "platform/FixedMetricsCanvas.h"

namespace tolv {
namespace {

using testing::FakePrinterDevice;

// A 96-dpi screen (4 px/mm), Arial 10 (6 x 16 px), margins 25 mm and 20 mm.
class PageGeometryTest : public ::testing::Test {
protected:
  // The drawing canvas and the geometry get the same font, so what the page measures matches the
  // font the geometry lays out with.
  void SetUp() override {
    Formats().decimalSeparator = '.';
    FontSpec font;
    font.name = "Arial";
    font.size = 10;
    page.setFont(font);
    geometry.setDocumentFont(font);
    geometry.setLeftMarginMm(25);
    geometry.setTopMarginMm(20);
  }
  void TearDown() override { Formats() = saved_; }

  FixedMetricsCanvas page{96};
  PageGeometry geometry;

private:
  // Copied when the fixture is built, before SetUp changes the separator, so TearDown brings back
  // the settings as they were.
  FormatSettings saved_ = Formats();
};

TEST_F(PageGeometryTest, WithoutPrinterUsesDefaultPaperAndScreenEstimate) {
  FakePrinterDevice noneInstalled;
  noneInstalled.installed.clear();
  // A null printer and a device with nothing installed must give the same result: default paper
  // measured on the screen.
  for (PrinterDevice* printer : {static_cast<PrinterDevice*>(nullptr),
                                 static_cast<PrinterDevice*>(&noneInstalled)}) {
    geometry.ComputePageGeometry(page, printer);
    EXPECT_EQ(geometry.paperWidthMm(), 204);
    EXPECT_EQ(geometry.paperHeightMm(), 280);
    EXPECT_EQ(geometry.pxPerMmX(), 4);  // 96 / 23, not 96 / 25.4
    // 816 is 204 mm at 4 px/mm and 1120 is 280 mm; the 40 px bottom strip is 10 mm.
    EXPECT_EQ(geometry.sheet().sheetWidth, 816);
    EXPECT_EQ(geometry.sheet().sheetHeight, 1120);
    EXPECT_EQ(geometry.sheet().bottomMarginHeight, 40);
    EXPECT_EQ(geometry.lineHeight(), 20);  // 16 + 1 mm of leading
    EXPECT_EQ(geometry.linesPerPage(), 50);    // (1120 - 80 - 40) / 20
    EXPECT_EQ(geometry.charsPerLine(), 119);   // round((816 - 100) / 6) = round(119.33)
  }
}

// A canvas that measures nothing, or fails half-way, leaves the geometry
// exactly as it was: nothing is divided by zero, nothing half-updated.
class BrokenCanvas : public FixedMetricsCanvas {
public:
  // Each fault breaks one measurement the geometry needs: a zero line height, a zero character
  // width, or an exception thrown while measuring width.
  enum class Fault { NoHeight, NoWidth, ThrowsOnWidth };
  explicit BrokenCanvas(Fault fault) : FixedMetricsCanvas(96), fault_(fault) {}
  int textHeight(std::string_view text) override {
    return fault_ == Fault::NoHeight ? -4 : FixedMetricsCanvas::textHeight(text);  // -4 + 4 px/mm = 0
  }
  int textWidth(std::string_view text) override {
    if (fault_ == Fault::ThrowsOnWidth) throw std::runtime_error("sin fuente");
    return fault_ == Fault::NoWidth ? 0 : FixedMetricsCanvas::textWidth(text);
  }

private:
  Fault fault_;
};

TEST_F(PageGeometryTest, ACanvasThatCannotMeasureLeavesTheGeometryAsItWas) {
  // A good computation and zoom come first, so there is a non-default state that a failing canvas
  // must leave untouched.
  geometry.ComputePageGeometry(page, nullptr);
  geometry.ApplyZoom(page, 1);
  const auto same = [](const PageGeometry& a, const PageGeometry& b) {
    return a.sheet() == b.sheet() && a.lineHeight() == b.lineHeight() &&
           a.linesPerPage() == b.linesPerPage() && a.charsPerLine() == b.charsPerLine() &&
           a.pxPerMmX() == b.pxPerMmX() && a.zoomReduction() == b.zoomReduction() &&
           a.leftMarginMm() == b.leftMarginMm() && a.topMarginMm() == b.topMarginMm();
  };
  for (const auto fault : {BrokenCanvas::Fault::NoHeight, BrokenCanvas::Fault::NoWidth,
                           BrokenCanvas::Fault::ThrowsOnWidth}) {
    SCOPED_TRACE(static_cast<int>(fault));
    BrokenCanvas broken(fault);
    const PageGeometry before = geometry;
    geometry.ComputePageGeometry(broken, nullptr);
    EXPECT_TRUE(same(geometry, before));
    // Only the throwing canvas is also run through ApplyZoom, which must likewise leave every size
    // as it was.
    if (fault == BrokenCanvas::Fault::ThrowsOnWidth) {
      geometry.ApplyZoom(broken, 2);
      EXPECT_TRUE(same(geometry, before));
    }
  }
}

TEST_F(PageGeometryTest, MarginRulersAndCaptionsAt100Percent) {
  geometry.ComputePageGeometry(page, nullptr);
  // Item 0 is 100 percent: 20 mm at 4 px/mm is 80 px and 25 mm is 100 px, each captioned in
  // centimetres with one decimal.
  geometry.ApplyZoom(page, 0);
  const SheetSizes& s = geometry.sheet();
  EXPECT_EQ(s.topMarginHeight, 80);
  EXPECT_EQ(s.topStripHeight, 80);
  EXPECT_EQ(s.topMarginText, "2.0");
  EXPECT_EQ(s.leftMarginWidth, 100);
  EXPECT_EQ(s.leftStripWidth, 100);
  EXPECT_EQ(s.leftMarginText, "2.5");
  // The sheet is sized to the page capacity, not to the paper.
  EXPECT_EQ(s.sheetWidth, 6 * 119 + 100);
  // The height is 50 lines of 20 px plus the 80 px top margin, the 40 px bottom strip and 2 more
  // pixels.
  EXPECT_EQ(s.sheetHeight, 20 * 50 + 80 + 40 + 2);
}

TEST_F(PageGeometryTest, CaptionsFollowTheDecimalSeparator) {
  Formats().decimalSeparator = ',';
  geometry.ComputePageGeometry(page, nullptr);
  geometry.ApplyZoom(page, 0);
  EXPECT_EQ(geometry.sheet().topMarginText, "2,0");
}

TEST_F(PageGeometryTest, ZoomChangesPixelsButNotCapacity) {
  geometry.ComputePageGeometry(page, nullptr);
  const int lines = geometry.linesPerPage();
  const int chars = geometry.charsPerLine();
  struct Case {
    int item, fontSize, leftRuler, topRuler, bottomStrip;
  };
  // Item 1 takes 25 percent off and item 2 takes half: font 10 becomes 8 and 5, and the 100, 80
  // and 40 px rulers become 75, 60, 30 and 50, 40, 20. The last case returns to 100 percent.
  const Case cases[] = {{1, 8, 75, 60, 30}, {2, 5, 50, 40, 20}, {0, 10, 100, 80, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    geometry.ApplyZoom(page, c.item);
    EXPECT_EQ(geometry.linesPerPage(), lines);
    EXPECT_EQ(geometry.charsPerLine(), chars);
    EXPECT_EQ(page.font().size, c.fontSize);
    EXPECT_EQ(geometry.lineHeight(), page.textHeight("X") + 4);  // leading stays 1 mm
    // The page image is the zoomed line height times the line count plus 2 px, and the zoomed
    // character width times the characters per line.
    EXPECT_EQ(geometry.pageImageHeight(), geometry.lineHeight() * lines + 2);
    EXPECT_EQ(geometry.pageImageWidth(), page.textWidth("X") * chars);
    EXPECT_EQ(geometry.sheet().leftMarginWidth, c.leftRuler);
    EXPECT_EQ(geometry.sheet().topMarginHeight, c.topRuler);
    EXPECT_EQ(geometry.sheet().bottomMarginHeight, c.bottomStrip);
    // The rulers are converted back to 100 % before becoming millimetres.
    EXPECT_EQ(geometry.leftMarginMm(), 25);
    EXPECT_EQ(geometry.topMarginMm(), 20);
  }
}

TEST_F(PageGeometryTest, ZoomScaledTakesTheReductionOff) {
  geometry.ComputePageGeometry(page, nullptr);
  geometry.ApplyZoom(page, 1);
  EXPECT_EQ(geometry.zoomReduction(), 25);
  // Integer division drops the fraction, so 250 / 100 takes off 2 and 10 becomes 8.
  EXPECT_EQ(geometry.ZoomScaled(10), 8);  // 10 - 250 / 100
  geometry.ApplyZoom(page, 2);
  EXPECT_EQ(geometry.ZoomScaled(9), 5);   // 9 - 450 / 100
  geometry.ApplyZoom(page, 0);
  EXPECT_EQ(geometry.ZoomScaled(9), 9);
}

TEST_F(PageGeometryTest, SplittersAtHalfSizeStoreFullSizeMargins) {
  geometry.ComputePageGeometry(page, nullptr);
  geometry.ApplyZoom(page, 2);
  ASSERT_EQ(geometry.sheet().leftMarginWidth, 50);

  geometry.SetLeftMarginWidth(60);  // 120 px at 100 %
  // 120 px at 4 px/mm is 30 mm, while the strip keeps the zoomed 60 px and the caption reads 3.0
  // cm.
  EXPECT_EQ(geometry.leftMarginMm(), 30);
  EXPECT_EQ(geometry.sheet().leftStripWidth, 60);
  EXPECT_EQ(geometry.sheet().leftMarginText, "3.0");

  EXPECT_TRUE(geometry.SetTopMarginHeight(50, true));  // the user moved it: repaginate
  EXPECT_EQ(geometry.topMarginMm(), 25);
  EXPECT_EQ(geometry.sheet().topStripHeight, 50);
  // The same height reported as not moved by the user returns false, so no repagination is asked
  // for.
  EXPECT_FALSE(geometry.SetTopMarginHeight(50, false));

  geometry.ApplyZoom(page, 0);
  EXPECT_EQ(geometry.sheet().leftMarginWidth, 120);
  // Back at 100 percent, the stored millimetres give 30 mm x 4 = 120 px on the left and 25 mm x 4
  // = 100 px on top.
  EXPECT_EQ(geometry.sheet().topMarginHeight, 100);
}

// Paper 204 x 280 mm; one character is 6 px = 2 mm, one line 20 px = 5 mm.
TEST_F(PageGeometryTest, MarginsFromSettingsAreBroughtOntoThePaper) {
  struct Case {
    int left, top;
    int keptLeft, keptTop;
  } const cases[] = {
      {25, 20, 25, 20},    {202, 265, 202, 265}, {203, 266, 202, 265},
      {5000, 9000, 202, 265}, {-5, -1, 0, 0},
  };
  // A left margin must leave room for one 2 mm character, so 202 is its largest value. A top
  // margin must leave one 5 mm line plus the 10 mm bottom strip, so 265 is its largest. Larger
  // values clamp to those and negative ones to 0.
  for (const Case& c : cases) {
    geometry.setLeftMarginMm(c.left);
    geometry.setTopMarginMm(c.top);
    geometry.ComputePageGeometry(page, nullptr);
    EXPECT_EQ(geometry.leftMarginMm(), c.keptLeft) << c.left;
    EXPECT_EQ(geometry.topMarginMm(), c.keptTop) << c.top;
    EXPECT_GE(geometry.charsPerLine(), 1) << c.left;
    EXPECT_GE(geometry.linesPerPage(), 1) << c.top;
  }
}

TEST_F(PageGeometryTest, ADragStopsAtTheEdgeOfThePaper) {
  for (const int item : {0, 2}) {
    geometry.setLeftMarginMm(25);
    geometry.setTopMarginMm(20);
    geometry.ComputePageGeometry(page, nullptr);
    geometry.ApplyZoom(page, item);
    // A drag far past the paper stops at the same 202 mm and 265 mm limits that settings get, at
    // either zoom.
    geometry.SetLeftMarginWidth(5000);
    EXPECT_EQ(geometry.leftMarginMm(), 202) << item;
    EXPECT_EQ(geometry.sheet().leftMarginWidth, geometry.ZoomScaled(202 * 4)) << item;
    EXPECT_EQ(geometry.sheet().leftMarginText, "20.2") << item;
    EXPECT_TRUE(geometry.SetTopMarginHeight(5000, true));
    EXPECT_EQ(geometry.topMarginMm(), 265) << item;
    EXPECT_EQ(geometry.sheet().topStripHeight, geometry.ZoomScaled(265 * 4)) << item;
    // Inside the paper a drag is taken as it is.
    geometry.SetLeftMarginWidth(geometry.ZoomScaled(40));
    // At half size ZoomScaled(40) is 20 px, which is 40 px at 100 percent and so 10 mm.
    EXPECT_EQ(geometry.leftMarginMm(), 10) << item;
  }
}

TEST_F(PageGeometryTest, NoZoomChoiceKeepsTheZoomInForce) {
  geometry.ComputePageGeometry(page, nullptr);
  geometry.ApplyZoom(page, 1);
  // An item of -1 means no choice: the 25 percent reduction, font size 8 and 75 px ruler set by
  // item 1 all remain.
  geometry.ApplyZoom(page, -1);
  EXPECT_EQ(geometry.zoomReduction(), 25);
  EXPECT_EQ(page.font().size, 8);
  EXPECT_EQ(geometry.sheet().leftMarginWidth, 75);
  EXPECT_EQ(geometry.leftMarginMm(), 25);
  EXPECT_EQ(geometry.topMarginMm(), 20);
}

TEST_F(PageGeometryTest, PrinterGivesPaperAndCapacityInItsOwnPixels) {
  FakePrinterDevice printer(600);  // 26 px/mm; 10 pt is 41 x 100 px there
  geometry.ComputePageGeometry(page, &printer);
  EXPECT_EQ(geometry.paperWidthMm(), 210);
  EXPECT_EQ(geometry.paperHeightMm(), 297);
  // The sheet is still laid out in screen pixels: 210 mm x 4 px/mm = 840.
  EXPECT_EQ(geometry.sheet().sheetWidth, 840);
  EXPECT_EQ(printer.measuringCanvas().font(), page.font());
  EXPECT_EQ(geometry.charsPerLine(), 101);  // (4800 - 25 * 26) / 41
  EXPECT_EQ(geometry.linesPerPage(), 45);   // (6600 - 26 * 30) / (100 + 26) - 1

  // Capacity here comes from printer pixels, so zooming the screen page leaves it unchanged.
  geometry.ApplyZoom(page, 2);
  EXPECT_EQ(geometry.charsPerLine(), 101);
  EXPECT_EQ(geometry.linesPerPage(), 45);
}

TEST_F(PageGeometryTest, FailingPrinterFallsBackToDefaultPaperAndScreenEstimate) {
  FakePrinterDevice printer(600);
  printer.failQueries = true;
  geometry.ComputePageGeometry(page, &printer);
  EXPECT_EQ(geometry.paperWidthMm(), 204);
  EXPECT_EQ(geometry.paperHeightMm(), 280);
  EXPECT_EQ(geometry.linesPerPage(), 50);
  EXPECT_EQ(geometry.charsPerLine(), 119);
  // PrinterPageCapacity on its own yields no value when the printer's queries throw.
  EXPECT_FALSE(PrinterPageCapacity(printer, 25, 20, page.font()).has_value());
}

}  // namespace
}  // namespace tolv
