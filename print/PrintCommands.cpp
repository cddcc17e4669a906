/*
 * Decides what a print command prints. It checks the selected paper against the layout and may
 * repaginate after the user agrees. It then picks the page range and hands everything to
 * PrintReport.
 */
#include "print/PrintCommands.h"

#include "platform/PrinterDevice.h"

namespace tolv {

// A printer that throws while reporting its paper counts as unchanged, so printing still goes
// ahead.
bool PaperChanged(const PrinterDevice& printer, int laidOutPaperHeightMm) {
  try {
    return printer.paperHeightMm() != laidOutPaperHeightMm;
  } catch (...) {
    return false;
  }
}

Outcome PrintChosenPages(PrintCommandContext& context, const PrintDialogChoice& choice) {
  if (PaperChanged(context.printer, context.laidOutPaperHeightMm)) {
    // With no confirm callback the answer counts as no, and nothing is printed.
    if (!context.confirmNewPaper || !context.confirmNewPaper()) return Outcome::Nothing();
    // Without a repaginate callback the old page count stays.
    if (context.repaginate) context.pageCount = context.repaginate();
  }
  std::int32_t from = 1;
  std::int32_t to = context.pageCount;
  // A range is used only if it starts above 0 and does not run backwards: from 3 to 2 falls back
  // to pages 1 through pageCount.
  if (choice.pageRange && choice.fromPage > 0 && choice.toPage >= choice.fromPage) {
    from = choice.fromPage;
    to = choice.toPage;
  }
  return PrintReport(context.work, context.printer, context.settings, from, to, choice.copies,
                     choice.collate);
}

Outcome PrintAllPages(PrintCommandContext& context) {
  return PrintReport(context.work, context.printer, context.settings, 1, context.pageCount, 1,
                     false);
}

}  // namespace tolv
