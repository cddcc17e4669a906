#pragma once
// Writes laid-out pages as a PDF document: each page drawn by the page
// renderer exactly as the screen draws it at 100 %, one PDF page per page, on
// the geometry's paper with its margins, in real text and embedded fonts.
#include <cstdint>
#include <string_view>

#include "common/Outcome.h"
#include "platform/Canvas.h"

namespace tolv {

class PageGeometry;
class WorkFile;

struct PdfExportOptions {
  std::int32_t fromPage = 1;
  std::int32_t toPage = 0;  // 0: to the last page
  Colour lineColour = kBlack;
};

// `metrics` is a canvas at the page image's resolution that measures every
// text as the screen does; its font is put back afterwards. Reads the work
// file through a position of its own. The target is replaced only by a
// complete document; a cancel or a failure leaves no file. Answers
// NothingToDo for an empty work file; a target that cannot be made,
// "Imposible crear archivo ..."; a cancel or a failed write, "Error guardando
// archivo ...".
Outcome ExportPdf(WorkFile& work, std::int32_t pageCount, const PageGeometry& geometry,
                  Canvas& metrics, std::string_view target, const PdfExportOptions& options);

}  // namespace tolv
