#include "print/PrintCommands.h"

#include "common/Services.h"
#include "platform/PrinterDevice.h"

namespace tolv {

namespace {

constexpr int kFirstButton = 0;

bool RepaginateForNewPaper() {
  return ShowMessageDlg(MessageKind::Confirm, "Distinto formato de impresi\xF3n ...",
                        "El formato de impresi\xF3n en el dispositivo seleccionado es distinto "
                        "al formato actual del informe.\r \rSi decide continuar, se repaginar\xE1 "
                        "el informe y ser\xE1 enviado a la impresora seleccionada",
                        "&Seguir", "Cancelar") == kFirstButton;
}

}  // namespace

bool PaperChanged(const PrinterDevice& printer, int laidOutPaperHeightMm) {
  try {
    return printer.paperHeightMm() != laidOutPaperHeightMm;
  } catch (...) {
    return false;
  }
}

void PrintChosenPages(PrintCommandContext& context, const PrintDialogChoice& choice) {
  if (PaperChanged(context.printer, context.laidOutPaperHeightMm)) {
    if (!RepaginateForNewPaper()) return;
    if (context.repaginate) context.pageCount = context.repaginate();
  }
  std::int32_t from = 1;
  std::int32_t to = context.pageCount;
  if (choice.pageRange && choice.fromPage > 0 && choice.toPage >= choice.fromPage) {
    from = choice.fromPage;
    to = choice.toPage;
  }
  PrintReport(context.work, context.printer, context.settings, from, to, choice.copies,
              choice.collate);
}

void PrintAllPages(PrintCommandContext& context) {
  PrintReport(context.work, context.printer, context.settings, 1, context.pageCount, 1, false);
}

}  // namespace tolv
