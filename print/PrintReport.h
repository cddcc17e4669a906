#pragma once
// The viewer's print loop: walks the whole work file and prints the records
// of a page range on the selected printer, one sheet per report page.
#include <cstdint>
#include <string>

#include "common/Outcome.h"
#include "platform/Canvas.h"

namespace tolv {

class PrinterJobDevice;
class WorkFile;

// What the viewer's settings give every job.
struct PrintSettings {
  FontSpec font;                 // the document font
  Colour lineColour = kBlack;    // cell borders
  int leftMarginMm = 0;
  int topMarginMm = 0;
  std::string title;             // the window caption: job name and progress title
};

// Prints pages fromPage..toPage (inclusive) through a position of its own in
// the work file. A failure answers "Fallo en Impresión" with the system's
// text, after the document was aborted so nothing half-printed is queued; a
// Cancel aborts it silently. Does nothing while another print loop runs (its
// message pump lets the user ask again).
Outcome PrintReport(WorkFile& work, PrinterJobDevice& printer, const PrintSettings& settings,
                 std::int32_t fromPage, std::int32_t toPage, std::uint8_t copies, bool collate);

}  // namespace tolv
