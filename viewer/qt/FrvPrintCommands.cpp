// Tfrv: the print commands and what holds the work file still while a job
// or a load runs.
#include <QCloseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <limits>

#include "common/Outcome.h"
#include "common/Services.h"
#include "common/qt/DialogLook.h"
#include "platform/qt/QtPrinterDevice.h"
#include "common/qt/Win1252Text.h"
#include "print/PrintGuard.h"
#include "viewer/qt/PrinterSetupDialog.h"
#include "viewer/qt/fReportView.h"

namespace tolv {

// Collects what the shared print code needs: the work file, the printer, font, line colour,
// margins and title, the page count and paper height. It also carries two callbacks. The first
// repaginates through Run, so it can be refused, and returns the page count it then finds. The
// second asks the user and returns true only for the first button, "Seguir".
PrintCommandContext Tfrv::PrintContext() {
  const PageGeometry& geometry = document_.Geometry();
  PrintSettings settings{geometry.documentFont(), document_.LineColour(), geometry.leftMarginMm(),
                         geometry.topMarginMm(), ToWin1252(windowTitle())};
  return PrintCommandContext{document_.Work(),
                             *printer_,
                             std::move(settings),
                             document_.PageCount(),
                             geometry.paperHeightMm(),
                             [this] {
                               Run(Command::Repaginate, [this] { imRepaginarClick(); });
                               return document_.PageCount();
                             },
                             [] {
                               return ShowMessageDlg(
                                          MessageKind::Confirm,
                                          "Distinto formato de impresi\xF3n ...",
                                          "El formato de impresi\xF3n en el dispositivo seleccionado "
                                          "es distinto al formato actual del informe.\r \rSi decide "
                                          "continuar, se repaginar\xE1 el informe y ser\xE1 enviado a "
                                          "la impresora seleccionada",
                                          "&Seguir", "Cancelar") == 0;
                             }};
}

void Tfrv::imPrintClick() {
  // The dialog's copies are for this job alone, not for the quick prints after it.
  const int copies = printer_->copies();
  const bool collate = printer_->collateCopies();
  // The result is empty when the dialog is cancelled or when the printer is not a Qt device, and
  // in that case nothing prints.
  if (const std::optional<PrintDialogChoice> choice = ChoosePrintPages(document_.PageCount())) {
    PrintCommandContext context = PrintContext();
    ShowOutcome(PrintChosenPages(context, *choice));
  }
  // The copies are restored whether or not anything was printed.
  printer_->setCopies(copies, collate);
}

// When the print dialog is switched on, the button acts as the menu's print; otherwise it prints
// every page without asking.
void Tfrv::tbPrintClick() {
  if (askPrintDialog_) {
    imPrintClick();
    return;
  }
  PrintCommandContext context = PrintContext();
  ShowOutcome(PrintAllPages(context));
}

void Tfrv::imSelLptClick() {
  if (!SetUpPrinter()) return;
  // After a new printer is chosen, the document is told, the printers are counted again and the
  // buttons and status bar are refreshed. A different paper height then repaginates through Run.
  document_.PrinterChosen();
  printersPresent_ = HasPrinters();
  UpdateCommandButtons();
  UpdateStatusBar();
  if (PaperChanged(*printer_, document_.Geometry().paperHeightMm()))
    Run(Command::Repaginate, [this] { imRepaginarClick(); });
}

void Tfrv::imPrintDialogClick() {
  // UpdateCommandButtons shows the new setting in the check mark and in the print button's tag.
  askPrintDialog_ = !askPrintDialog_;
  UpdateCommandButtons();
}

void Tfrv::closeEvent(QCloseEvent* event) {
  // A job still reading the work file must end first; a load is cancelled,
  // keeping what it laid out, so closing never waits for a huge report.
  if (!Allowed(Command::Exit)) {
    event->ignore();
    return;
  }
  // A running load is cancelled before the layout, and only then does the window close.
  if (loading_) ProgressCancel();
  CancelLayout();
  QMainWindow::closeEvent(event);
}

std::optional<PrintDialogChoice> Tfrv::ChoosePrintPages(std::int32_t pageCount) {
  auto* device = dynamic_cast<QtPrinterDevice*>(printer_.get());
  if (!device) return std::nullopt;
  QPrintDialog dialog(&device->printer(), this);
  dialog.setObjectName("PrintDg");
  UseDialogFrame(dialog);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  // The page range runs from 1 to the page count, and the whole report is selected to begin with.
  dialog.setMinMax(1, pageCount);
  dialog.setFromTo(1, pageCount);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  PrintDialogChoice choice;
  // Any choice other than a page range counts as printing all pages.
  choice.pageRange = dialog.printRange() == QAbstractPrintDialog::PageRange;
  choice.fromPage = dialog.fromPage();
  choice.toPage = dialog.toPage();
  // The copies must fit a uint8_t, so 300 becomes 255 and 0 becomes 1.
  choice.copies = static_cast<std::uint8_t>(
      std::clamp(device->printer().copyCount(), 1, int{std::numeric_limits<std::uint8_t>::max()}));
  choice.collate = device->printer().collateCopies();
  return choice;
}

bool Tfrv::SetUpPrinter() {
  auto* device = dynamic_cast<QtPrinterDevice*>(printer_.get());
  // A printer that is not a Qt device, or a cancelled dialog, leaves the printer as it was and
  // returns false.
  if (!device) return false;
  QStringList names;
  // Printer names are turned from Win-1252 into text for the dialog, and the chosen name is turned
  // back for the device.
  for (const std::string& name : device->installedPrinters()) names << FromWin1252(name);
  PrinterSetupDialog dialog(PrinterOffers(names), this);
  dialog.showChoice(FromWin1252(device->selectedPrinter()), device->printer());
  if (dialog.exec() != QDialog::Accepted) return false;
  device->selectPrinter(ToWin1252(dialog.printerName()));
  // The paper is applied after the printer is selected, so it goes to the printer just chosen.
  dialog.applyPaper(device->printer());
  return true;
}

}  // namespace tolv
