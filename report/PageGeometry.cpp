/*
 * Turns paper size, margins, the document font and the measurements of the page canvas and printer
 * into page capacity (lines per page, characters per line) and the pixel sizes of the sheet drawn
 * at 100, 75 or 50 %. Paper lengths become pixels through dots per inch / kMmDivisor in integer
 * arithmetic. Each public operation runs its step on a copy of the object and takes the copy only
 * when the step ends without throwing, so a failing canvas leaves the previous geometry in place.
 * ApplyZoom starts from the 100 % state that ResetTo100 builds, then shrinks font and margins. The
 * margin setters turn pixels back into millimetres and clamp them to the paper.
 */
#include "report/PageGeometry.h"

#include <algorithm>

#include "common/Numbers.h"
#include "common/Rounding.h"
#include "platform/PrinterDevice.h"

namespace tolv {

namespace {

// Millimetres shown in centimetres with one decimal: 25 -> "2.5".
std::string Centimetres(int mm) { return FloatToFixed(mm / 10.0, 1); }

int ToInt(std::int64_t v) { return static_cast<int>(v); }

// Whole millimetres that hold `pixels`.
int MmHolding(int pixels, int pxPerMm) { return pxPerMm > 0 ? (pixels + pxPerMm - 1) / pxPerMm : 0; }

// Only the point size changes; the canvas keeps the rest of its current font.
void SetFontSize(Canvas& canvas, int points) {
  FontSpec font = canvas.font();
  font.size = points;
  canvas.setFont(font);
}

}  // namespace

std::optional<PageCapacity> PrinterPageCapacity(PrinterDevice& printer, int leftMm, int topMm,
                                                const FontSpec& font) {
  try {
    // The measuring canvas works at the printer's resolution, so the font
    // keeps its point size there.
    Canvas& canvas = printer.measuringCanvas();
    canvas.setFont(font);
    // Integer division: a 600 dpi printer gives 600 / 23 = 26 pixels per millimetre.
    const int pxPerMmX = printer.resolutionX() / PageGeometry::kMmDivisor;
    const int pxPerMmY = printer.resolutionY() / PageGeometry::kMmDivisor;
    const int charWidth = canvas.textWidth("X");
    // One millimetre of leading is added below the text height.
    const int lineHeight = canvas.textHeight("X") + pxPerMmY;
    // Both values are divisors below.
    if (charWidth == 0 || lineHeight == 0) return std::nullopt;
    PageCapacity capacity;
    // For example, 4800 px printable, a 20 mm margin (520 px) and an X of 50 px give (4800 - 520)
    // / 50 = 85 characters.
    capacity.charsPerLine = (printer.printableWidth() - leftMm * pxPerMmX) / charWidth;
    // The printable height less top and bottom margins, in whole lines, less one more line.
    capacity.linesPerPage =
        (printer.printableHeight() - pxPerMmY * (topMm + PageGeometry::kBottomMarginMm)) /
            lineHeight -
        1;
    return capacity;
  } catch (...) {
    return std::nullopt;
  }
}

void PageGeometry::SizeSheetAt100() {
  sheet_.sheetWidth = pxPerMmX_ * paperWidthMm_;
  sheet_.leftMarginWidth = pxPerMmX_ * leftMm_;
  sheet_.sheetHeight = pxPerMmY_ * paperHeightMm_;
  sheet_.topMarginHeight = pxPerMmY_ * topMm_;
  sheet_.bottomMarginHeight = pxPerMmY_ * kBottomMarginMm;
}

void PageGeometry::ComputePageGeometry(Canvas& page, PrinterDevice* printer) {
  // Computed apart and taken whole: geometry never bothers the user, and a
  // canvas that cannot measure or fails half-way leaves what we had.
  PageGeometry next = *this;
  try {
    if (next.Measure(page, printer)) *this = next;
  } catch (...) {
  }
}

bool PageGeometry::Measure(Canvas& page, PrinterDevice* printer) {
  const bool withPrinter = printer != nullptr && printer->hasPrinters();
  paperWidthMm_ = kDefaultPaperWidthMm;
  paperHeightMm_ = kDefaultPaperHeightMm;
  if (withPrinter) {
    try {
      const int width = printer->paperWidthMm();
      const int height = printer->paperHeightMm();
      if (width > 0 && height > 0) {
        paperWidthMm_ = width;
        paperHeightMm_ = height;
      }
    } catch (...) {
      // A printer that cannot tell its paper gets the default sheet.
    }
  }
  pxPerMmX_ = page.dpiX() / kMmDivisor;
  pxPerMmY_ = page.dpiY() / kMmDivisor;
  lineHeight_ = page.textHeight("X") + pxPerMmY_;
  charWidthAt100_ = page.textWidth("X");
  lineHeightAt100_ = lineHeight_;
  // Answering false makes ComputePageGeometry keep the geometry it had.
  if (lineHeight_ <= 0 || charWidthAt100_ <= 0) return false;
  // Must follow the measuring just above, which the largest margins use, and precede
  // SizeSheetAt100, which turns the clamped margins into pixels.
  KeepMarginsOnPaper();
  SizeSheetAt100();
  // Rounded to the nearest line; a printer that answers replaces these screen figures below.
  linesPerPage_ = ToInt(RoundDiv(
      sheet_.sheetHeight - sheet_.topMarginHeight - sheet_.bottomMarginHeight, lineHeight_));
  charsPerLine_ = ToInt(RoundDiv(sheet_.sheetWidth - sheet_.leftMarginWidth, charWidthAt100_));
  if (withPrinter) {
    if (auto capacity = PrinterPageCapacity(*printer, leftMm_, topMm_, page.font())) {
      charsPerLine_ = capacity->charsPerLine;
      linesPerPage_ = capacity->linesPerPage;
    }
  }
  return true;
}

void PageGeometry::ResetPageGeometry(Canvas& page) {
  PageGeometry next = *this;
  try {
    next.ResetTo100(page);
    *this = next;
  } catch (...) {
  }
}

void PageGeometry::ResetTo100(Canvas& page) {
  SetFontSize(page, documentFont_.size);
  SizeSheetAt100();
  // Measured after the font is back at the document size.
  lineHeight_ = page.textHeight("X") + pxPerMmY_;
}

void PageGeometry::ApplyZoom(Canvas& page, int zoomItem) {
  PageGeometry next = *this;
  try {
    next.Zoom(page, zoomItem);
    *this = next;
  } catch (...) {
  }
}

void PageGeometry::Zoom(Canvas& page, int zoomItem) {
  ResetTo100(page);
  switch (zoomItem) {
    case 0: zoomReduction_ = 0; break;
    case 1: zoomReduction_ = 25; break;
    case 2: zoomReduction_ = 50; break;
    // The 100 % state that ResetTo100 just built is still scaled below when an earlier 25 or 50 %
    // stays in force.
    default: break;  // no valid choice: the zoom stays as it was
  }
  // Scaled whenever a reduction is in force, so an invalid item that keeps
  // 75 % or 50 % leaves sheet and margins consistent with it.
  if (zoomReduction_ != 0) {
    SetFontSize(page, ZoomScaled(documentFont_.size));
    // At 25 % a 100 px margin becomes 100 - 25 = 75 px.
    sheet_.leftMarginWidth -= (zoomReduction_ * sheet_.leftMarginWidth) / 100;
    sheet_.topMarginHeight -= (zoomReduction_ * sheet_.topMarginHeight) / 100;
    sheet_.bottomMarginHeight -= (zoomReduction_ * sheet_.bottomMarginHeight) / 100;
    // The millimetre of leading is not scaled.
    lineHeight_ = page.textHeight("X") + pxPerMmY_;
  }
  // Converts the scaled margin back to millimetres and holds it to the paper before the sheet is
  // sized.
  SetLeftMarginWidth(sheet_.leftMarginWidth);
  // The sheet fits the unchanged page capacity in the zoomed font.
  sheet_.sheetWidth = page.textWidth("X") * charsPerLine_ + sheet_.leftStripWidth;
  SetTopMarginHeight(sheet_.topMarginHeight, false);
  sheet_.sheetHeight =
      lineHeight_ * linesPerPage_ + sheet_.topStripHeight + sheet_.bottomMarginHeight + 2;
}

std::optional<int> PageGeometry::MarginFromPixels(int pixels, int pxPerMm) const {
  // Before the first measure there are no millimetres to count in.
  if (pxPerMm <= 0) return std::nullopt;
  std::int64_t atFullSize = pixels;
  // Undoes the zoom first: 75 px at 25 % gives 75 * 100 / 75 = 100 px at full size.
  if (zoomReduction_ != 0) atFullSize = RoundDiv(atFullSize * 100, 100 - zoomReduction_);
  return ToInt(RoundDiv(atFullSize, pxPerMm));
}

int PageGeometry::largestLeftMarginMm() const {
  // For example, 204 mm paper and an X of 30 px at 26 px/mm: (30 + 25) / 26 = 2 mm, so at most 202
  // mm.
  return std::max(paperWidthMm_ - MmHolding(charWidthAt100_, pxPerMmX_), 0);
}

int PageGeometry::largestTopMarginMm() const {
  return std::max(paperHeightMm_ - kBottomMarginMm - MmHolding(lineHeightAt100_, pxPerMmY_), 0);
}

void PageGeometry::KeepMarginsOnPaper() {
  leftMm_ = std::clamp(leftMm_, 0, largestLeftMarginMm());
  topMm_ = std::clamp(topMm_, 0, largestTopMarginMm());
}

int PageGeometry::HoldMargin(int pixels, int pxPerMm, int largestMm, int& mm) const {
  // With no pixels per millimetre, mm keeps its value and the pixels pass through.
  if (const auto taken = MarginFromPixels(pixels, pxPerMm)) mm = *taken;
  if (mm <= largestMm || pxPerMm <= 0) return pixels;
  mm = largestMm;
  // A margin past the limit is redrawn at it, at the current zoom: 202 mm at 26 px/mm and 50 %
  // gives 5252 - 2626 = 2626 px.
  return ZoomScaled(mm * pxPerMm);
}

void PageGeometry::SetLeftMarginWidth(int width) {
  width = HoldMargin(width, pxPerMmX_, largestLeftMarginMm(), leftMm_);
  sheet_.leftMarginWidth = width;
  // The white strip beside the page image is as wide as the margin.
  sheet_.leftStripWidth = width;
  sheet_.leftMarginText = Centimetres(leftMm_);
}

bool PageGeometry::SetTopMarginHeight(int height, bool byUser) {
  height = HoldMargin(height, pxPerMmY_, largestTopMarginMm(), topMm_);
  sheet_.topMarginHeight = height;
  sheet_.topStripHeight = height;
  sheet_.topMarginText = Centimetres(topMm_);
  // The page capacity no longer matches the laid-out pages.
  return byUser;
}

}  // namespace tolv
