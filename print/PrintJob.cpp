/*
 * Runs one print job on a PrinterJobDevice. BeginPrintJob opens the device's document, prepares
 * its sheet canvas and a PageGeometry from the printer's resolution, and builds a PageRenderer.
 * The print loop then calls PrintTextCell, PrintLineFeeds and NewPrintPage, checking
 * PrintJobStopped as it goes. EndPrintJob finishes the document, or the destructor aborts it.
 * Sheet numbers and progress go to the print progress functions.
 */
#include "print/PrintJob.h"

#include <stdexcept>

#include "common/Deadline.h"
#include "platform/PrinterDevice.h"
#include "print/PrintProgress.h"
#include "report/PageRenderer.h"
#include "report/ReportRecord.h"

namespace tolv {

namespace {
// Lets the spooler settle before the viewer goes on; a file needs no wait.
constexpr std::uint16_t kAfterJobMs = 1000;
}  // namespace

PrintJob::PrintJob(PrinterJobDevice& printer) : printer_(printer) {}

PrintJob::~PrintJob() {
  AbortPrintJob();
  // The document is aborted first, so the window closes only once nothing can reach the printer.
  if (progressOpen_) PrintProgressClose();
}

bool PrintJob::Printing() const { return printer_.printing(); }

void PrintJob::BeginPrintJob(const PrintJobParams& params) {
  pageUsed_ = false;
  // Throws before anything is changed, including any job still open.
  if (!printer_.canPrint()) throw std::runtime_error("&No se encuentran impresoras instaladas");
  // An earlier unfinished document is dropped before the printer or copies change.
  AbortPrintJob();
  if (!params.printerName.empty()) printer_.selectPrinter(params.printerName);
  // One copy leaves the device's current copy settings as they are.
  if (params.copies > 1) SetPrinterCopies(params.copies, params.collate);

  printer_.beginDocument(params.title);
  Canvas& sheet = printer_.sheetCanvas();
  FontSpec font = params.font;
  font.style = kPlain;
  sheet.setFont(font);
  sheet.setBrushColour(kWhite);
  sheet.setPenColour(params.penColour);
  // The sheet is the page here: pixels per millimetre and the line height
  // come from the printer's resolution and font.
  geometry_ = PageGeometry();
  geometry_.setLeftMarginMm(params.leftMarginMm);
  geometry_.setTopMarginMm(params.topMarginMm);
  geometry_.setDocumentFont(font);
  geometry_.ComputePageGeometry(sheet, nullptr);
  pen_ = std::make_unique<PageRenderer>(sheet, geometry_, PageRenderer::Target::Printer);
  pen_->StartSheet();
  sheet_ = 1;
  if (params.showProgress) {
    // The window opens only after beginDocument succeeded, so a refusal leaves it closed.
    PrintProgressOpen(params.title, params.recordCount, printer_.selectedPrinter());
    progressOpen_ = true;
  }
}

void PrintJob::NewPrintPage() {
  // pageUsed_ is reset in BeginPrintJob, so the first sheet is reused until a text cell lands on
  // it.
  if (!Printing() || !pageUsed_) return;
  printer_.newSheet();
  pen_->StartSheet();
  ++sheet_;
  PrintProgressPage(sheet_);
}

void PrintJob::PrintLineFeeds(std::uint8_t lines) {
  if (Printing()) pen_->LineFeed(lines);
}

void PrintJob::PrintTextCell(const ReportRecord& record) {
  if (!Printing()) return;
  pageUsed_ = true;
  pen_->DrawTextCell(record, sheet_);
}

bool PrintJob::PrintJobStopped() {
  if (PrintProgressCancelRequested()) {
    AbortPrintJob();
    return false;
  }
  return !Printing();
}

void PrintJob::AbortPrintJob() noexcept {
  if (printer_.printing()) printer_.abortDocument();
}

void PrintJob::EndPrintJob() {
  if (progressOpen_) {
    progressOpen_ = false;
    PrintProgressClose();
  }
  // After an abort only the window closes; there is no document to hand on.
  if (!Printing()) return;
  printer_.endDocument();
  // Only a spooled job waits the second; a PDF file goes on at once.
  if (printer_.spools()) Delay(kAfterJobMs);
}

void PrintJob::SetPrinterCopies(std::uint8_t copies, bool collate) {
  printer_.setCopies(copies, collate);
}

}  // namespace tolv
