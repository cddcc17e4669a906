/*
 * Finds where a page's text cells fall by running the ordinary page renderer on a canvas that
 * measures but never draws. MeasuringCanvas sends font changes and text metrics to the real page
 * canvas, keeps brush, pen and pen width to itself, and ignores every drawing call.
 * LocateCellTexts collects each cell the renderer reports through its drawn-cell callback, in
 * drawing order. LocateCells keeps only the rectangles.
 */
#include "report/CellLocator.h"

#include "report/PageGeometry.h"
#include "report/PageRenderer.h"
#include "report/WorkFile.h"

namespace tolv {

namespace {

// Measures with the page canvas and draws nowhere, so the page is laid out
// exactly as drawn while the picture on screen stays as it is.
class MeasuringCanvas : public Canvas {
 public:
  // Starts from the page canvas's current brush, pen and width, so the renderer reads the same
  // state it would get on screen.
  explicit MeasuringCanvas(Canvas& page)
      : page_(page), font_(page.font()), brush_(page.brushColour()), pen_(page.penColour()),
        penWidth_(page.penWidth()) {}
  // setFont reaches the page canvas, so the font in use before measuring is put back; brush and
  // pen never left this object.
  ~MeasuringCanvas() override { page_.setFont(font_); }
  MeasuringCanvas(const MeasuringCanvas&) = delete;
  MeasuringCanvas& operator=(const MeasuringCanvas&) = delete;

  // The font must reach the page canvas, because textWidth and textHeight measure with whatever
  // font it holds.
  void setFont(const FontSpec& font) override { page_.setFont(font); }
  const FontSpec& font() const override { return page_.font(); }
  void setBrushColour(Colour c) override { brush_ = c; }
  Colour brushColour() const override { return brush_; }
  void setPenColour(Colour c) override { pen_ = c; }
  Colour penColour() const override { return pen_; }
  void setPenWidth(int w) override { penWidth_ = w; }
  int penWidth() const override { return penWidth_; }
  // Drawing calls do nothing, which leaves the picture on screen unchanged.
  void moveTo(int, int) override {}
  void lineTo(int, int) override {}
  void fillRect(const Rect&) override {}
  void textRect(const Rect&, int, int, std::string_view) override {}
  int textWidth(std::string_view text) override { return page_.textWidth(text); }
  int textHeight(std::string_view text) override { return page_.textHeight(text); }
  double charAdvance() override { return page_.charAdvance(); }
  int dpiX() const override { return page_.dpiX(); }
  int dpiY() const override { return page_.dpiY(); }

 private:
  Canvas& page_;
  const FontSpec font_;  // put back on the page canvas at the end
  Colour brush_;
  Colour pen_;
  int penWidth_;
};

}  // namespace

std::vector<LocatedCell> LocateCellTexts(WorkFile& work, const PageGeometry& geometry,
                                         Canvas& measure, std::int32_t page,
                                         std::int32_t pageCount, Outcome& outcome) {
  std::vector<LocatedCell> cells;
  MeasuringCanvas canvas(measure);
  PageRenderer renderer(canvas, geometry);
  // The renderer hands over each cell as it would draw it, so the vector's order is drawing order
  // and a cell index from a search points into it.
  renderer.OnCellDrawn([&cells](const Rect& cell, std::string_view text) {
    cells.push_back({cell, std::string(text)});
  });
  WorkReader reader(work);
  const std::int32_t shown = renderer.ShowPage(reader, page, pageCount, 0, outcome);
  // A page outside the document draws nothing of its own.
  if (shown != page) cells.clear();
  return cells;
}

std::vector<Rect> LocateCells(WorkFile& work, const PageGeometry& geometry, Canvas& measure,
                              std::int32_t page, std::int32_t pageCount, Outcome& outcome) {
  std::vector<Rect> rects;
  // Built from the full result so both functions always agree on rectangles and order.
  for (const LocatedCell& cell : LocateCellTexts(work, geometry, measure, page, pageCount, outcome))
    rects.push_back(cell.rect);
  return rects;
}

}  // namespace tolv
