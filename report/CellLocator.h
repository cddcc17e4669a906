#pragma once
// Where a page's text cells stand on the page image, as the screen draws
// them: what the window needs to mark the cells a search found.
#include <cstdint>
#include <string>
#include <vector>

#include "common/Outcome.h"
#include "platform/Canvas.h"

namespace tolv {

class PageGeometry;
class WorkFile;

// The rectangles of page p's text cells in page-image pixels at the current
// zoom, one per cell in drawing order (the cell of a CellPosition indexes
// it). Each spans the cell's width and its line's height. `measure` is the
// page canvas: text is measured on it and nothing drawn; its font, brush and
// pen are as before afterwards. A failure to read the pages is added to
// `outcome` and gives the cells located so far.
std::vector<Rect> LocateCells(WorkFile& work, const PageGeometry& geometry, Canvas& measure,
                              std::int32_t page, std::int32_t pageCount, Outcome& outcome);

// The same cells with the text each shows (page numbers put in).
struct LocatedCell {
  Rect rect;
  std::string text;
};
std::vector<LocatedCell> LocateCellTexts(WorkFile& work, const PageGeometry& geometry,
                                         Canvas& measure, std::int32_t page,
                                         std::int32_t pageCount, Outcome& outcome);

}  // namespace tolv
