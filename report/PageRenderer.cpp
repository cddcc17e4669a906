#include "report/PageRenderer.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "common/Rounding.h"
#include "common/Services.h"
#include "common/TextFit.h"
#include "platform/FixedPitch.h"
#include "report/PageGeometry.h"
#include "report/ReportRecord.h"
#include "report/SubstitutePageNumber.h"
#include "report/WorkFile.h"

namespace tolv {

namespace {

// Puts the brush back to white on every way out of drawing a shaded cell.
class WhiteBrushAfter {
public:
  explicit WhiteBrushAfter(Canvas& canvas) : canvas_(canvas) {}
  ~WhiteBrushAfter() { canvas_.setBrushColour(kWhite); }
  WhiteBrushAfter(const WhiteBrushAfter&) = delete;
  WhiteBrushAfter& operator=(const WhiteBrushAfter&) = delete;

private:
  Canvas& canvas_;
};

constexpr int kTabStopChars = 8;

// Text widths come rounded to whole pixels: a text that ends within this much
// of a stop has reached it.
constexpr double kRoundedWidthSlack = 0.75;

// Where a tab that starts at `x` ends: the next stop counted from `start`.
double NextTabStop(double x, int start, double stop) {
  return start + (std::floor((x - start + kRoundedWidthSlack) / stop) + 1) * stop;
}

int Half(int n) { return static_cast<int>(RoundDiv(n, 2)); }

}  // namespace

std::int32_t PageRenderer::ShowPage(WorkReader& reader, std::int32_t page, std::int32_t pageCount,
                                    std::int32_t currentPage, Outcome& outcome) {
  std::string failure;
  bool failed = false;
  {
    BusyCursorScope busy;
    try {
      ClearPage();
      const WorkFile& work = reader.File();
      if (work.Count() > 0) currentPage = reader.SeekPage(page, pageCount, currentPage);
      StartFont(work.Fonts().StartOf(currentPage));
      if (work.Count() > 0) {
        WorkRecord item;
        // The page's records are contiguous: the first of another page ends it.
        // Page 1 also draws what was laid out before it began (page 0).
        const auto onPage = [currentPage](std::int32_t p) {
          return p == currentPage || (currentPage == 1 && p == 0);
        };
        while (reader.Read(item) && onPage(item.page)) {
          // Layout placed page 1's lines from the top of the sheet: line feeds
          // that came before it moved nothing there.
          if (item.page == 0 && item.record.is(RecordKind::LineFeed)) continue;
          DrawRecord(item.record, currentPage);
        }
      }
    } catch (const std::exception& e) {
      failed = true;
      failure = e.what();
    }
  }
  if (failed) outcome.Then(Outcome::Failure("Fallo al visualizar Datos", failure));
  return currentPage;
}

void PageRenderer::StartFont(const FontRecipe& font) {
  font_ = font;
  page_.setFont(font_.Resolve(geometry_.documentFont(),
                              [this](int points) { return geometry_.ZoomScaled(points); }));
}

void PageRenderer::ClearPage() {
  x_ = 0;
  y_ = 0;
  page_.fillRect({0, 0, geometry_.pageImageWidth(), geometry_.pageImageHeight()});
  page_.moveTo(0, 0);
}

void PageRenderer::StartSheet() {
  x_ = LeftEdge();
  y_ = geometry_.topMarginMm() * geometry_.pxPerMmY();
  page_.moveTo(x_, y_);
}

int PageRenderer::LeftEdge() const {
  return target_ == Target::Printer ? geometry_.leftMarginMm() * geometry_.pxPerMmX() : 0;
}

int PageRenderer::TextInset(int charWidth) const {
  return target_ == Target::Printer ? geometry_.pxPerMmX() : Half(charWidth);
}

void PageRenderer::DrawRecord(const ReportRecord& record, std::int32_t page) {
  try {
    switch (record.recordKind()) {
      case RecordKind::Font: {
        FontRecipe font = font_;
        if (font.Apply(record)) StartFont(font);
        break;
      }
      case RecordKind::LineFeed:
        LineFeed(record.p(2));
        break;
      case RecordKind::Text:
        DrawTextCell(record, page);
        break;
      default:
        break;
    }
  } catch (...) {
    // One bad record must not cost the rest of the page.
  }
}

void PageRenderer::DrawTextCell(const ReportRecord& record, std::int32_t page) {
  const std::string text = SubstitutePageNumber(record.text(), page);
  int width = 0;
  {
    WhiteBrushAfter white(page_);
    if (record.p(9) == 1) page_.setBrushColour(kShadeGrey);
    width = IsFixedPitch(page_) ? DrawFixedPitch(record, text) : DrawProportional(record, text);
  }
  const int lh = geometry_.lineHeight();
  if (cellDrawn_) cellDrawn_(Rect{x_, y_, x_ + width, y_ + lh}, text);
  DrawBorder(record.p(2), x_, y_, x_, y_ + lh);
  DrawBorder(record.p(3), x_ + width, y_, x_ + width, y_ + lh);
  DrawBorder(record.p(4), x_, y_, x_ + width, y_);
  DrawBorder(record.p(5), x_, y_ + lh, x_ + width, y_ + lh);
  x_ += width;
  LineFeed(record.p(7));
}

void PageRenderer::LineFeed(int lines) {
  if (lines <= 0) return;
  y_ += lines * geometry_.lineHeight();
  x_ = LeftEdge();
  page_.moveTo(x_, y_);
}

Rect PageRenderer::CellRow(int left, int right) const {
  return {left, y_ + 1, right, y_ + geometry_.lineHeight()};
}

void PageRenderer::DrawCellText(const Rect& rect, int originX, int originY, std::string_view text) {
  std::size_t tab = text.find('\t');
  if (tab == std::string_view::npos) {
    page_.textRect(rect, originX, originY, text);
    return;
  }
  // The toolkit's own tab stops do not know the cell; each piece is drawn at
  // its stop, counted from where the text starts, as blanks would place it.
  const double stop = TabStop();
  Rect piece = rect;
  double x = originX;
  for (;;) {
    const std::string_view part = text.substr(0, tab);
    const int left = static_cast<int>(std::lround(x));
    page_.textRect(piece, left, originY, part);
    if (tab == std::string_view::npos) return;
    x = NextTabStop(x + page_.textWidth(part), originX, stop);
    if (x >= rect.right) return;  // the rest lies beyond the cell
    piece.left = std::max(piece.left, static_cast<int>(std::lround(x)));
    text.remove_prefix(tab + 1);
    tab = text.find('\t');
  }
}

double PageRenderer::TabStop() { return std::max(page_.charAdvance() * kTabStopChars, 1.0); }

int PageRenderer::TextAdvance(std::string_view text) {
  if (text.find('\t') == std::string_view::npos) return page_.textWidth(text);
  const double stop = TabStop();
  double x = 0;
  for (std::size_t tab; (tab = text.find('\t')) != std::string_view::npos;) {
    x = NextTabStop(x + page_.textWidth(text.substr(0, tab)), 0, stop);
    text.remove_prefix(tab + 1);
  }
  return static_cast<int>(std::lround(x)) + page_.textWidth(text);
}

void PageRenderer::FillWithBlank(int left, int right, int originX) {
  page_.textRect(CellRow(left, right), originX, y_ + Half(geometry_.pxPerMmY()), " ");
}

int PageRenderer::DrawFixedPitch(const ReportRecord& record, const std::string& text) {
  // On paper a cell of no width is as wide as its text before the escape.
  const int chars = target_ == Target::Printer && record.p(6) == 0
                        ? static_cast<int>(record.text().size())
                        : record.p(6);
  const auto align = static_cast<CellAlign>(record.p(8));
  const std::string fitted = align == CellAlign::Centre  ? FitCentre(text, chars)
                             : align == CellAlign::Right ? FitRight(text, chars)
                                                         : FitLeft(text, chars);
  // A tab holds one of the cell's characters, whatever its stop.
  std::string measured = fitted + " ";
  std::replace(measured.begin(), measured.end(), '\t', ' ');
  const int width = page_.textWidth(measured);
  const int charWidth = page_.textWidth("X");
  DrawCellText(CellRow(x_, x_ + width), x_ + TextInset(charWidth), y_ + Half(geometry_.pxPerMmY()),
               fitted);
  return width;
}

int PageRenderer::DrawProportional(const ReportRecord& record, const std::string& text) {
  const int charWidth = page_.textWidth("X");
  const int width = charWidth * (record.p(6) + 1);
  const int originY = y_ + Half(geometry_.pxPerMmY());
  const int pxPerMmX = geometry_.pxPerMmX();
  switch (static_cast<CellAlign>(record.p(8))) {
    case CellAlign::Centre: {
      const int textWidth = std::min(TextAdvance(text) + charWidth, width);
      const int lead = textWidth < width ? Half(width - textWidth) : 0;
      if (lead > 0) FillWithBlank(x_, x_ + lead, x_ + pxPerMmX);
      const int left = x_ + lead;
      DrawCellText(CellRow(left, left + textWidth), left + pxPerMmX, originY, text);
      if (lead + textWidth < width)
        FillWithBlank(left + textWidth, x_ + width, left + textWidth + Half(charWidth));
      break;
    }
    case CellAlign::Right: {
      // Not limited to the cell: a long text runs over the next one.
      const int textWidth = TextAdvance(text) + charWidth;
      int left = x_;
      if (width - textWidth > 0) {
        FillWithBlank(x_, x_ + width - textWidth, x_ + pxPerMmX);
        left = x_ + width - textWidth;
      }
      DrawCellText(CellRow(left, left + textWidth), left + TextInset(charWidth), originY, text);
      break;
    }
    default:
      DrawCellText(CellRow(x_, x_ + width), x_ + TextInset(charWidth), originY, text);
      break;
  }
  return width;
}

void PageRenderer::DrawBorder(int width, int x1, int y1, int x2, int y2) {
  if (width == 0) return;
  // On paper a unit of border is a fifth of a millimetre.
  page_.setPenWidth(target_ == Target::Printer
                        ? static_cast<int>(RoundDiv(std::int64_t{width} * geometry_.pxPerMmY(), 5))
                        : width);
  page_.moveTo(x1, y1);
  page_.lineTo(x2, y2);
}

}  // namespace tolv
