/*
 * Turns the laid-out records of the work file into text lines. Each record is read in order and
 * passed to LineAssembler. It fits every text cell to its width, joins the cells, and writes the
 * line through ExportWriter when a line feed or the cell's own advance ends it. A page change
 * writes a separator first. ExportReport wraps the walk in a cancellable progress bar and writes
 * into an ExportFile that is committed only when nothing failed and discarded otherwise.
 * ExportPageText seeks to one page and writes it into a string.
 */
#include "report/ReportExporter.h"

#include <algorithm>
#include <limits>
#include <string>
#include <system_error>

#include "common/Paths.h"
#include "common/Services.h"
#include "common/SystemError.h"
#include "common/TextFit.h"
#include "report/ExportFile.h"
#include "report/ProgressScope.h"
#include "report/SubstitutePageNumber.h"
#include "report/WorkFile.h"

namespace tolv {

namespace {

// Added to each cell's p6 when the font is proportional, so a p6 of 9 fits the cell to 13
// characters instead of 9.
constexpr int kProportionalWidthPad = 4;

// Joins the cells of a line and writes each line as it ends.
class LineAssembler {
 public:
  // Lines of `firstPage` come without a separator before them.
  LineAssembler(ExportWriter& writer, int widthPad, std::int32_t firstPage = 1)
      : writer_(writer), widthPad_(widthPad), page_(firstPage) {}

  void Add(const WorkRecord& work) {
    // The separator is written before the record of the new page. The page given to the
    // constructor therefore never gets one.
    if (work.page != page_) {
      writer_.pageSeparator();
      page_ = work.page;
    }
    const ReportRecord& r = work.record;
    if (r.is(RecordKind::LineFeed)) {
      // A line feed with p2 of 3 ends the open line and adds 2 blank lines. With no open line it
      // writes all 3 as blank lines.
      if (!line_.empty())
        End(r.p(2) - 1, r.p(9) > 0);
      else
        writer_.blankLines(r.p(2));
    } else if (r.is(RecordKind::Text)) {
      AddCell(r);
      // A non-zero advance ends the line right after this cell, as a line feed of p7 lines would;
      // p9 above 0 makes the line bold.
      if (r.p(7) > 0) End(r.p(7) - 1, r.p(9) > 0);
    }
  }

  // A line still open when the pages end.
  void Finish() {
    if (!line_.empty()) End(0, false);
  }

 private:
  // Each cell is fitted to p6 plus the pad and followed by one space. ShortText is applied to the
  // whole joined line. An unknown alignment adds nothing, not even the space.
  void AddCell(const ReportRecord& r) {
    const int width = r.p(6) + widthPad_;
    switch (static_cast<CellAlign>(r.p(8))) {
      case CellAlign::Left:
        line_ = ShortText(line_ + FitLeft(r.text(), width) + " ");
        break;
      case CellAlign::Centre:
        line_ = ShortText(line_ + FitCentre(r.text(), width) + " ");
        break;
      case CellAlign::Right:
        line_ = ShortText(line_ + FitRight(r.text(), width) + " ");
        break;
      default:
        break;  // left out of export
    }
  }

  void End(int blankLines, bool bold) {
    // The page-number escape is replaced only here, with the page the line ends on. The length
    // passed is that of the line before the replacement.
    writer_.line(SubstitutePageNumber(line_, page_), bold, line_.size());
    line_.clear();
    writer_.blankLines(blankLines);
  }

  ExportWriter& writer_;
  int widthPad_;
  std::string line_;
  std::int32_t page_;
};

Outcome Failure(Outcome::Kind kind, const char* title, std::string details) {
  return Outcome::Refusal(kind, title, std::move(details));
}

}  // namespace

Outcome ExportReport(WorkFile& work, std::string_view target, const ExportOptions& options) {
  // An empty work file returns before the target is touched, so no file is created.
  if (work.Count() == 0) return Outcome::Nothing();
  // A position of its own: the page on screen stays where it is.
  WorkReader reader(work);

  ExportFile out(target);
  if (!out.ok()) {
    return Failure(Outcome::Kind::Failed, "Imposible crear archivo ...",
                   std::string(target) + ": " + out.error());
  }
  ExportWriter writer(options.kind, out);
  // The assembler starts on page 1, so records tagged 1 get no separator before them.
  LineAssembler lines(writer, options.fixedPitch ? 0 : kProportionalWidthPad);
  bool cancelled = false;
  std::string failure;
  {
    // The record count is clamped to the largest 32-bit value for the progress bar's total.
    const auto total = static_cast<std::uint32_t>(
        std::min<std::int64_t>(work.Count(), std::numeric_limits<std::uint32_t>::max()));
    ProgressScope progress(ProgressMode::BarCancelAndTimeLeft, kCopyFileClip, total,
                           "Guardando informe como ...", FileNameOf(target));
    try {
      writer.begin(options.fontPoints);
      WorkRecord record;
      // Stops on a cancel, a failed output file or the end of the records. Messages are pumped
      // after each record so the cancel button stays responsive.
      while (!cancelled && out.ok() && reader.Read(record)) {
        ProgressStep();
        lines.Add(record);
        cancelled = ProgressCancelled();
        PumpMessages();
      }
      // A cancelled export skips the last line and the writer's end, because the file is discarded
      // anyway.
      if (!cancelled) {
        lines.Finish();
        writer.end();
      }
    } catch (const std::system_error& e) {
      // Only system errors are caught; the code's system text becomes the reported detail.
      failure = SystemErrorText(e.code().value());
    }
  }
  if (cancelled) {
    out.discard();
    return Failure(Outcome::Kind::Cancelled, "Error guardando archivo ...", "");
  }
  // Commit is tried only when writing succeeded; its own failure is reported the same way.
  if (failure.empty() && !out.commit()) failure = out.error();
  if (!failure.empty()) {
    out.discard();
    return Failure(Outcome::Kind::Failed, "Error guardando archivo ...",
                   std::string(target) + ": " + failure);
  }
  return Done();
}

std::string ExportPageText(WorkFile& work, std::int32_t page, std::int32_t pageCount,
                           const ExportOptions& options) {
  std::string text;
  WorkReader reader(work);
  // SeekPage answers the page it reached; any other page than the one asked for gives an empty
  // string.
  if (reader.SeekPage(page, pageCount, 0) != page) return text;
  ExportWriter writer(ExportKind::Text, text);
  // Starting the assembler on `page` keeps the separator off its first line.
  LineAssembler lines(writer, options.fixedPitch ? 0 : kProportionalWidthPad, page);
  WorkRecord record;
  while (reader.Read(record) && record.page == page) lines.Add(record);
  lines.Finish();
  return text;
}

}  // namespace tolv
