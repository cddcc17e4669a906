#pragma once
// How big a page is, in lines and characters, and how big the sheet is drawn
// on screen. Everything here is plain numbers: the viewer window applies the
// sheet sizes to its panels afterwards.
//
// Units: margins and paper in millimetres, sheet sizes and line height in
// screen pixels at the current zoom, font sizes in points. Lengths on paper
// become pixels with dots per inch / 23 (not 25.4), on screen and printer alike.
#include <optional>
#include <string>

#include "platform/Canvas.h"

namespace tolv {

class PrinterDevice;

// The sheet drawn on screen, in pixels at the current zoom.
struct SheetSizes {
  int sheetWidth = 0;
  int sheetHeight = 0;
  int leftMarginWidth = 0;     // the left margin, as its ruler shows it
  int topMarginHeight = 0;     // the top margin, as its ruler shows it
  int leftStripWidth = 0;      // white strip left of the page image
  int topStripHeight = 0;      // white strip above the page image
  int bottomMarginHeight = 0;  // white strip below the page image
  std::string leftMarginText;  // left margin in centimetres, one decimal
  std::string topMarginText;   // top margin in centimetres, one decimal
  friend bool operator==(const SheetSizes&, const SheetSizes&) = default;
};

struct PageCapacity {
  int charsPerLine = 0;
  int linesPerPage = 0;
};

// Page capacity on the selected printer for the given margins (mm) and font,
// measured in the printer's own pixels. Empty when the printer cannot tell.
std::optional<PageCapacity> PrinterPageCapacity(PrinterDevice& printer, int leftMm, int topMm,
                                                const FontSpec& font);

class PageGeometry {
public:
  static constexpr int kMmDivisor = 23;
  static constexpr int kBottomMarginMm = 10;
  static constexpr int kDefaultPaperWidthMm = 204;
  static constexpr int kDefaultPaperHeightMm = 280;

  // The user's choices, as the settings or the splitters give them.
  int leftMarginMm() const { return leftMm_; }
  void setLeftMarginMm(int mm) { leftMm_ = mm; }
  int topMarginMm() const { return topMm_; }
  void setTopMarginMm(int mm) { topMm_ = mm; }
  const FontSpec& documentFont() const { return documentFont_; }
  void setDocumentFont(const FontSpec& font) { documentFont_ = font; }

  int paperWidthMm() const { return paperWidthMm_; }
  int paperHeightMm() const { return paperHeightMm_; }
  int pxPerMmX() const { return pxPerMmX_; }
  int pxPerMmY() const { return pxPerMmY_; }
  int linesPerPage() const { return linesPerPage_; }
  int charsPerLine() const { return charsPerLine_; }
  // Line height LH in pixels; also the scroll box's vertical line increment.
  int lineHeight() const { return lineHeight_; }
  // Percent taken off by the zoom: 0, 25 or 50.
  int zoomReduction() const { return zoomReduction_; }
  const SheetSizes& sheet() const { return sheet_; }

  // The page image: the sheet less its margin strips. Pagination's page height.
  int pageImageWidth() const { return sheet_.sheetWidth - sheet_.leftStripWidth; }
  int pageImageHeight() const {
    return sheet_.sheetHeight - sheet_.topStripHeight - sheet_.bottomMarginHeight;
  }

  // Paper from the printer (204 x 280 mm without one), pixels per mm from the
  // page canvas, the sheet at 100 %, LH and the page capacity. A null printer
  // means none is installed.
  void ComputePageGeometry(Canvas& page, PrinterDevice* printer);
  // Sheet, margins and page canvas font back to 100 %. The caller clears the
  // page image afterwards, once the window has applied the sizes.
  void ResetPageGeometry(Canvas& page);
  // Applies the zoom of item 0 ("100%"), 1 ("75%") or 2 ("50%"); another item
  // keeps the previous zoom. Sizes the sheet to the page capacity; lines per
  // page and characters per line do not change. The caller clears the page
  // image afterwards.
  void ApplyZoom(Canvas& page, int zoomItem);
  // n less the zoom's share of it, in integer arithmetic.
  int ZoomScaled(int n) const { return n - (n * zoomReduction_) / 100; }

  // The left margin is now width pixels wide (at the current zoom).
  // The margin stays on the paper: at most its width less one character.
  void SetLeftMarginWidth(int width);
  // The top margin is now height pixels high. Answers whether the
  // repaginate button must be enabled: when the user moved the splitter. The
  // margin stays on the paper: at most its height less the bottom margin and one line.
  bool SetTopMarginHeight(int height, bool byUser);
  // The largest margins the paper takes, in millimetres (0 before the first
  // ComputePageGeometry).
  int largestLeftMarginMm() const;
  int largestTopMarginMm() const;

private:
  // The steps of the operations above, on a copy that is taken only when whole.
  bool Measure(Canvas& page, PrinterDevice* printer);  // false: the canvas cannot measure
  void ResetTo100(Canvas& page);
  void Zoom(Canvas& page, int zoomItem);
  void SizeSheetAt100();
  // Nothing before the first measure, when there are no pixels per millimetre.
  std::optional<int> MarginFromPixels(int pixels, int pxPerMm) const;
  // Takes a margin `pixels` wide into `mm`, held to largestMm; answers the
  // pixels it then takes on screen.
  int HoldMargin(int pixels, int pxPerMm, int largestMm, int& mm) const;
  // Margins read from settings or dragged are brought onto the paper.
  void KeepMarginsOnPaper();

  int leftMm_ = 0;
  int topMm_ = 0;
  FontSpec documentFont_;
  int paperWidthMm_ = kDefaultPaperWidthMm;
  int paperHeightMm_ = kDefaultPaperHeightMm;
  int pxPerMmX_ = 0;
  int pxPerMmY_ = 0;
  int linesPerPage_ = 0;
  int charsPerLine_ = 0;
  int lineHeight_ = 0;
  int charWidthAt100_ = 0;   // pixels
  int lineHeightAt100_ = 0;  // pixels
  int zoomReduction_ = 0;
  SheetSizes sheet_;
};

}  // namespace tolv
