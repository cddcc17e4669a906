/*
 * Prints a page range of the work file through a PrintJob. PrintReport refuses re-entry and empty
 * files, sets up the job from the viewer's settings, and hands the records to PrintRecords between
 * BeginPrintJob and EndPrintJob. PrintRecords reads the file from its start with its own reader
 * and starts a new sheet whenever the page number of an in-range record changes. A std::exception
 * thrown anywhere in the job aborts it and becomes a failure outcome once the job object is gone.
 */
#include "print/PrintReport.h"

#include <exception>

#include "common/Services.h"
#include "common/TextFit.h"
#include "platform/PrinterDevice.h"
#include "print/PrintGuard.h"
#include "print/PrintJob.h"
#include "print/PrintProgress.h"
#include "report/WorkFile.h"

namespace tolv {

namespace {

void PrintRecords(WorkFile& work, PrintJob& job, std::int32_t fromPage, std::int32_t toPage) {
  // A position of its own: paging on screen during the job moves nothing here.
  WorkReader reader(work);
  std::int32_t currentPage = fromPage;
  WorkRecord item;
  // Stops at the end of the file, on a failed read, or once the job reports itself stopped.
  while (!reader.AtEnd() && !job.PrintJobStopped()) {
    // Every record read counts, in the range or not, so the gauge ends full.
    PrintProgressStep();
    if (!reader.Read(item)) break;
    if (item.page < fromPage || item.page > toPage) continue;
    // Records arrive in page order, so a change of page number is where a sheet ends; the first
    // sheet is already open from BeginPrintJob.
    if (item.page != currentPage) {
      job.NewPrintPage();
      currentPage = item.page;
    }
    // Only line-feed and text records print; any other kind is read and counted but skipped.
    if (item.record.is(RecordKind::LineFeed))
      job.PrintLineFeeds(item.record.p(2));
    else if (item.record.is(RecordKind::Text))
      job.PrintTextCell(item.record);
  }
}

}  // namespace

Outcome PrintReport(WorkFile& work, PrinterJobDevice& printer, const PrintSettings& settings,
                    std::int32_t fromPage, std::int32_t toPage, std::uint8_t copies, bool collate) {
  // Returning here leaves a running loop untouched; the scope on the next line marks this loop as
  // the running one until the function returns.
  if (PrintInProgress() || work.Count() == 0) return Outcome::Nothing();
  const PrintInProgressScope printing;
  std::string failure;
  bool failed = false;
  {
    PrintJob job(printer);
    try {
      PrintJobParams params;
      params.collate = collate;
      params.font = settings.font;
      params.penColour = settings.lineColour;
      params.topMarginMm = settings.topMarginMm;
      params.leftMarginMm = settings.leftMarginMm;
      params.copies = copies;
      // The whole file's count, matching the one progress step PrintRecords takes per record read.
      params.recordCount = static_cast<std::int32_t>(work.Count());
      params.title = ShortText(settings.title);
      job.BeginPrintJob(params);
      PrintRecords(work, job, fromPage, toPage);
      job.EndPrintJob();
    } catch (const std::exception& e) {
      failed = true;
      // Copied now because the exception is gone once the catch block ends.
      failure = e.what();
      // Nothing half-printed may stay in the queue.
      job.AbortPrintJob();
      job.EndPrintJob();
    }
  }
  if (failed) return Outcome::Failure("Fallo en Impresi\xF3n", ShortText(failure));
  return Done();
}

}  // namespace tolv
