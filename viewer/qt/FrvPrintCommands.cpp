// Tfrv: the print commands and what holds the work file still while a job
// or a load runs.
#include <QCloseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <limits>

#include "common/Services.h"
#include "common/qt/DialogLook.h"
#include "platform/qt/QtPrinterDevice.h"
#include "platform/qt/Win1252Text.h"
#include "print/PrintGuard.h"
#include "viewer/qt/PrinterSetupDialog.h"
#include "viewer/qt/fReportView.h"

namespace tolv {

namespace {

constexpr int kWarningKind = 1;

bool PrintsAtOnce(const QAction& button) { return button.data().toInt() != 0; }

}  // namespace

bool Tfrv::RefusedWhilePrinting() {
  if (!PrintInProgress()) return false;
  ShowMessageDlg(kWarningKind, "Impresi\xF3n en curso ...",
                 "Espere a que termine la impresi\xF3n o canc\xE9lela.", "&Seguir");
  return true;
}

bool Tfrv::RefusedWhileBusy() { return RefusedWhilePrinting() || loading_; }

PrintCommandContext Tfrv::PrintContext() {
  const PageGeometry& geometry = document_.Geometry();
  PrintSettings settings{geometry.documentFont(), page_.penColour(), geometry.leftMarginMm(),
                         geometry.topMarginMm(), ToWin1252(windowTitle())};
  return PrintCommandContext{document_.Work(),
                             *printer_,
                             std::move(settings),
                             document_.PageCount(),
                             geometry.paperHeightMm(),
                             [this] {
                               imRepaginarClick();
                               return document_.PageCount();
                             }};
}

void Tfrv::imPrintClick() {
  if (!document_.Commands().print || RefusedWhileBusy()) return;
  // The dialog's copies are for this job alone, not for the quick prints after it.
  const int copies = printer_->copies();
  const bool collate = printer_->collateCopies();
  if (const std::optional<PrintDialogChoice> choice = ChoosePrintPages(document_.PageCount())) {
    PrintCommandContext context = PrintContext();
    PrintChosenPages(context, *choice);
  }
  printer_->setCopies(copies, collate);
}

void Tfrv::tbPrintClick() {
  if (!PrintsAtOnce(*tbPrint)) {
    imPrintClick();
    return;
  }
  if (!document_.Commands().print || RefusedWhileBusy()) return;
  PrintCommandContext context = PrintContext();
  PrintAllPages(context);
}

void Tfrv::imSelLptClick() {
  // The job in progress spools to the printer selected now.
  if (!HasPrinters() || RefusedWhileBusy() || !SetUpPrinter()) return;
  UpdateStatusBar();
  if (PaperChanged(*printer_, document_.Geometry().paperHeightMm())) imRepaginarClick();
}

void Tfrv::imPrintDialogClick() {
  tbPrint->setData(PrintsAtOnce(*tbPrint) ? 0 : 1);
  imPrintDialog->setChecked(!PrintsAtOnce(*tbPrint));
}

void Tfrv::closeEvent(QCloseEvent* event) {
  // A job still reading the work file must end first; a load is cancelled,
  // keeping what it laid out, so closing never waits for a huge report.
  if (RefusedWhilePrinting()) {
    event->ignore();
    return;
  }
  if (loading_) ProgressCancel();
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
  dialog.setMinMax(1, pageCount);
  dialog.setFromTo(1, pageCount);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  PrintDialogChoice choice;
  choice.pageRange = dialog.printRange() == QAbstractPrintDialog::PageRange;
  choice.fromPage = dialog.fromPage();
  choice.toPage = dialog.toPage();
  choice.copies = static_cast<std::uint8_t>(
      std::clamp(device->printer().copyCount(), 1, int{std::numeric_limits<std::uint8_t>::max()}));
  choice.collate = device->printer().collateCopies();
  return choice;
}

bool Tfrv::SetUpPrinter() {
  auto* device = dynamic_cast<QtPrinterDevice*>(printer_.get());
  if (!device) return false;
  QStringList names;
  for (const std::string& name : device->installedPrinters()) names << FromWin1252(name);
  PrinterSetupDialog dialog(PrinterOffers(names), this);
  dialog.showChoice(FromWin1252(device->selectedPrinter()), device->printer());
  if (dialog.exec() != QDialog::Accepted) return false;
  device->selectPrinter(ToWin1252(dialog.printerName()));
  dialog.applyPaper(device->printer());
  return true;
}

}  // namespace tolv
