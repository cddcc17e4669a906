#pragma once
// One print job on a printer: starts the document, draws `T` and `L` records
// of the work file on its sheets with the renderer's pen model, and ends or
// aborts it. Knows nothing of the viewer; drives the print progress window.
// Coordinates are the printer's device pixels; margins are millimetres.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Canvas.h"
#include "report/PageGeometry.h"

namespace tolv {

class PageRenderer;
class PrinterJobDevice;
struct ReportRecord;

struct PrintJobParams {
  bool showProgress = true;
  bool collate = false;
  std::string printerName;  // empty keeps the selected printer
  FontSpec font;            // name, size and colour; printed plain
  Colour penColour = kBlack;  // cell borders
  int topMarginMm = 0;
  int leftMarginMm = 0;
  std::uint8_t copies = 1;
  std::int32_t recordCount = 0;  // the progress window's 100 %
  std::string title;             // job name in the queue, progress window title
};

class PrintJob {
public:
  explicit PrintJob(PrinterJobDevice& printer);
  // A document still open here never reaches the printer: it is aborted.
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // Throws std::runtime_error when there is no printer or the printer refuses
  // the document; the progress window is then not open.
  void BeginPrintJob(const PrintJobParams& params);
  // A new sheet, but only once something was printed in this job, so a range
  // whose first pages print nothing never starts with a blank sheet.
  void NewPrintPage();
  void PrintLineFeeds(std::uint8_t lines);
  // A `T` record; "$#P" prints the sheet number within the job.
  void PrintTextCell(const ReportRecord& record);
  // A Cancel seen now aborts the document and answers false; otherwise true
  // once the printer is no longer printing.
  bool PrintJobStopped();
  void AbortPrintJob() noexcept;
  // Closes the progress window and hands the document to the printer, then
  // lets the user interface run for a second. Throws when the printer refuses.
  void EndPrintJob();
  void SetPrinterCopies(std::uint8_t copies, bool collate);

  bool Printing() const;
  // Sheets started in this job; 1 from the start.
  std::int32_t Sheet() const { return sheet_; }

private:
  PrinterJobDevice& printer_;
  PageGeometry geometry_;  // pixels per mm and line height of the printer
  std::unique_ptr<PageRenderer> pen_;
  bool pageUsed_ = false;
  bool progressOpen_ = false;
  std::int32_t sheet_ = 0;
};

}  // namespace tolv
