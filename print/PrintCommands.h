#pragma once
// What the viewer's print commands decide once their dialogs have answered:
// the paper check, the page range and the print loop. The window shows the
// print and printer set-up dialogs and repaginates; the rest is here.
#include <cstdint>
#include <functional>

#include "print/PrintReport.h"

namespace tolv {

class PrinterDevice;
class PrinterJobDevice;
class WorkFile;

// The print dialog's answer.
struct PrintDialogChoice {
  bool pageRange = false;  // pages from..to were chosen (not all, not a selection)
  std::int32_t fromPage = 0;
  std::int32_t toPage = 0;
  std::uint8_t copies = 1;
  bool collate = false;
};

struct PrintCommandContext {
  WorkFile& work;
  PrinterJobDevice& printer;
  PrintSettings settings;
  std::int32_t pageCount = 0;
  int laidOutPaperHeightMm = 0;  // the paper the pages were laid out for
  // Lays the report out again for the selected printer; answers the new page count.
  std::function<std::int32_t()> repaginate;
  // Asks whether to lay the report out again for the selected printer's other paper.
  std::function<bool()> confirmNewPaper;
};

// The selected printer's paper height differs from the one the pages were
// laid out for. A printer that cannot tell counts as unchanged.
bool PaperChanged(const PrinterDevice& printer, int laidOutPaperHeightMm);

// After the print dialog: when the paper changed, asks before repaginating
// (no answer prints nothing); then prints the chosen pages, or every page
// when the choice is not a usable range.
Outcome PrintChosenPages(PrintCommandContext& context, const PrintDialogChoice& choice);

// The toolbar's quick print: every page, one copy, no question.
Outcome PrintAllPages(PrintCommandContext& context);

}  // namespace tolv
