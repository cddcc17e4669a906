#pragma once
// Draws the laid-out pages of the work file on the page canvas with a simple
// pen model: cells go left to right from (X, Y); line feeds move Y down by the
// line height and X back to the left edge. Coordinates are pixels of the page
// image, or device pixels of the printer's sheet when printing. The canvas
// keeps brush and pen between records and pages; each page starts with the
// font that the records of the pages before it leave, however it is reached.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Canvas.h"
#include "common/Outcome.h"
#include "report/FontRecipe.h"

namespace tolv {

class PageGeometry;
class WorkReader;
struct ReportRecord;

class PageRenderer {
public:
  // The printer differs from the page image in a few points: the pen starts
  // and returns at the geometry's margins, texts start one millimetre into
  // their rectangle, borders are fifths of a millimetre thick per unit, and a
  // fixed-pitch cell of width 0 holds its whole text. Its geometry must be
  // computed on the printer's sheet canvas.
  enum class Target { PageImage, Printer };

  PageRenderer(Canvas& page, const PageGeometry& geometry, Target target = Target::PageImage)
      : page_(page), geometry_(geometry), target_(target) {}

  int x() const { return x_; }
  int y() const { return y_; }

  // Draws page p of the work file through `reader` and answers the current
  // page after it (the page found; unchanged when the file is empty). A
  // failure to read the work file is added to `outcome` as "Fallo al
  // visualizar Datos". The busy cursor shows meanwhile. Scrolling to the top
  // and repainting are the window's.
  std::int32_t ShowPage(WorkReader& reader, std::int32_t page, std::int32_t pageCount,
                        std::int32_t currentPage, Outcome& outcome);

  // Fills the page image with the canvas brush and puts the pen at the top left.
  void ClearPage();
  // Printer: puts the pen at the top-left margin of a new sheet.
  void StartSheet();
  // Sets the font that drawing starts from.
  void StartFont(const FontRecipe& font);
  // Draws one record at the current position; `page` is the number that
  // replaces a "$#P" escape. A record that fails to draw is skipped.
  void DrawRecord(const ReportRecord& record, std::int32_t page);
  // A `T` record: one cell, its borders, then the line feed it asks for.
  void DrawTextCell(const ReportRecord& record, std::int32_t page);
  // n > 0 lines down and back to the left edge; 0 does nothing.
  void LineFeed(int lines);

  // Told of every text cell drawn, in drawing order: the rectangle it takes
  // (its left edge, the top of its line, its width, the line height). What
  // marks found cells on the page listens here.
  void OnCellDrawn(std::function<void(const Rect&, std::string_view)> listener) { cellDrawn_ = std::move(listener); }

private:
  // Each draws the cell text at (X, Y) and answers the cell width in pixels.
  int DrawFixedPitch(const ReportRecord& record, const std::string& text);
  int DrawProportional(const ReportRecord& record, const std::string& text);
  void DrawBorder(int width, int x1, int y1, int x2, int y2);
  Rect CellRow(int left, int right) const;
  // Draws a cell's text like Canvas::textRect, with each tab taken to the next
  // stop of 8 characters' advance counted from the text's origin.
  void DrawCellText(const Rect& rect, int originX, int originY, std::string_view text);
  // The distance between two tab stops in the current font, in pixels.
  double TabStop();
  // The text's advance in pixels, tabs taken to their stops from its start.
  int TextAdvance(std::string_view text);
  // One blank in the rectangle, which fills it with the brush.
  void FillWithBlank(int left, int right, int originX);
  // Where a line starts: the left edge of the page image or the printer's left margin.
  int LeftEdge() const;
  // How far into its rectangle a text starts, for the font's width of "X".
  int TextInset(int charWidth) const;

  Canvas& page_;
  const PageGeometry& geometry_;
  Target target_;
  FontRecipe font_;
  std::function<void(const Rect&, std::string_view)> cellDrawn_;
  int x_ = 0;
  int y_ = 0;
};

}  // namespace tolv
