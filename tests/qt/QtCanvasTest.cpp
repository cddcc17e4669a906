#include "platform/qt/QtCanvas.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string_view>

#include "QtTestApp.h"
#include "report/PageGeometry.h"
#include "report/PageRenderer.h"
#include "report/ReportRecord.h"
#include "report/TextImporter.h"

namespace tolv {
namespace {

constexpr QRgb kWhitePixel = 0xFFFFFFFF;

// A white 96-dpi page image, as the viewer makes it.
QImage PageImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  image.fill(Qt::white);
  return image;
}

ReportRecord Cell(int chars, int shaded, int borders) {
  ReportRecord r;
  r.kind = 'T';
  for (int p = 2; p <= 5; ++p) r.setP(p, static_cast<std::uint8_t>(borders));
  r.setP(6, static_cast<std::uint8_t>(chars));
  r.setP(8, 1);
  r.setP(9, static_cast<std::uint8_t>(shaded));
  return r;
}

class QtCanvasTest : public ::testing::Test {
protected:
  void SetUp() override { testing::QtTestApp(); }

  // Draws the cells on one line of a page image through the page renderer and
  // answers the cells' right edges.
  std::vector<int> DrawCells(QImage& image, const std::vector<ReportRecord>& cells) {
    QtCanvas canvas(image);
    canvas.setFont(font);
    canvas.setPenColour(kBlack);
    geometry.setDocumentFont(font);
    geometry.ComputePageGeometry(canvas, nullptr);
    PageRenderer renderer(canvas, geometry);
    std::vector<int> edges;
    for (const ReportRecord& cell : cells) {
      renderer.DrawTextCell(cell, 1);
      edges.push_back(renderer.x());
    }
    return edges;
  }

  FontSpec font{"Courier New", 10, kPlain, kBlack};
  PageGeometry geometry;
};

TEST_F(QtCanvasTest, ShadedCellIsGreyAndTheNextOneWhite) {
  QImage image = PageImage(400, 60);
  const std::vector<int> edges = DrawCells(image, {Cell(5, 1, 0), Cell(5, 0, 0)});
  const int lh = geometry.lineHeight();
  ASSERT_GT(edges[0], 4);
  ASSERT_GT(lh, 4);
  EXPECT_EQ(image.pixel(2, lh / 2), qRgb(240, 240, 240));
  EXPECT_EQ(image.pixel(edges[0] - 2, lh - 1), qRgb(240, 240, 240));
  EXPECT_EQ(image.pixel(edges[0] + 2, lh / 2), kWhitePixel);
}

TEST_F(QtCanvasTest, BorderedCellHasItsFourLines) {
  QImage image = PageImage(400, 60);
  const int right = DrawCells(image, {Cell(5, 0, 1)})[0];
  const int lh = geometry.lineHeight();
  const int midX = right / 2;
  const int midY = lh / 2;
  const QRgb black = qRgb(0, 0, 0);
  EXPECT_EQ(image.pixel(0, midY), black);
  EXPECT_EQ(image.pixel(right, midY), black);
  EXPECT_EQ(image.pixel(midX, 0), black);
  EXPECT_EQ(image.pixel(midX, lh), black);
  EXPECT_EQ(image.pixel(midX, midY), kWhitePixel);
}

TEST_F(QtCanvasTest, TextIsDrawnAndClippedToItsRectangle) {
  QImage image = PageImage(200, 60);
  {
    QtCanvas canvas(image);
    canvas.setFont({"Arial", 12, kBold, kBlack});
    canvas.textRect({10, 10, 60, 40}, 12, 12, "WWWWWWWWWWWWWWWW");
  }
  int inside = 0, outside = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == kWhitePixel) continue;
      (x >= 10 && x < 60 && y >= 10 && y < 40 ? inside : outside)++;
    }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
}

// The rightmost column with ink on the line drawn, -1 when none.
int RightmostInk(const QImage& image) {
  for (int x = image.width() - 1; x >= 0; --x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 128) return x;
  return -1;
}

// The line drawn as text import lays it out, on screen or on paper, at the
// resolution given; the page geometry is left at its defaults (no margins).
QImage DrawnLine(std::string_view line, int points, int dpi, PageRenderer::Target target) {
  QImage image(1200, 200, QImage::Format_RGB32);
  const int dotsPerMetre = qRound(dpi / 0.0254);
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  image.fill(Qt::white);
  QtCanvas canvas(image);
  const FontSpec font{"Courier New", points, kPlain, kBlack};
  canvas.setFont(font);
  canvas.setPenColour(kBlack);
  PageGeometry geometry;
  geometry.setDocumentFont(font);
  geometry.ComputePageGeometry(canvas, nullptr);
  PageRenderer renderer(canvas, geometry, target);
  if (target == PageRenderer::Target::Printer) renderer.StartSheet();
  renderer.DrawTextCell(TextLineRecord(line), 1);
  return image;
}

// In a fixed-pitch font whose characters advance by a fraction of a pixel
// (9 and 11 points), a tab reaches the column that blanks to the 8-column
// stop reach.
TEST_F(QtCanvasTest, TabsLineUpWithBlanksToTheSameStops) {
  const struct {
    std::string_view tabbed, padded;
  } lines[] = {{"12345678\tx", "12345678        x"},
               {"1\t22\t333\tx", "1       22      333     x"}};
  for (const auto target : {PageRenderer::Target::PageImage, PageRenderer::Target::Printer})
    for (const int dpi : {96, 300})
      for (const int points : {9, 11})
        for (const auto& line : lines) {
          const int tabbed = RightmostInk(DrawnLine(line.tabbed, points, dpi, target));
          const int padded = RightmostInk(DrawnLine(line.padded, points, dpi, target));
          ASSERT_GT(padded, 0);
          EXPECT_NEAR(tabbed, padded, 1)
              << line.tabbed << " in " << points << " points at " << dpi << " dpi"
              << (target == PageRenderer::Target::Printer ? " on paper" : "");
        }
}

TEST_F(QtCanvasTest, MeasuresAtTheGivenResolution) {
  QtCanvas screen(96, 96);
  QtCanvas printer(600, 600);
  EXPECT_EQ(printer.dpiX(), 600);
  EXPECT_EQ(printer.dpiY(), 600);
  const FontSpec arial{"Arial", 10, kPlain, kBlack};
  screen.setFont(arial);
  printer.setFont(arial);
  ASSERT_GT(screen.textHeight("X"), 0);
  // Same point size, 6.25 times the dots: the same length on paper.
  const double ratio = double(printer.textHeight("X")) / screen.textHeight("X");
  EXPECT_NEAR(ratio, 6.25, 0.6);
  EXPECT_GT(printer.textWidth("XXXX"), printer.textWidth("X"));
  // Bold is wider.
  const int plain = printer.textWidth("mmmm");
  printer.setFont({"Arial", 10, kBold, kBlack});
  EXPECT_GT(printer.textWidth("mmmm"), plain);
}

}  // namespace
}  // namespace tolv
