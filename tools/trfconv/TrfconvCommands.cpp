/*
 * Runs the trfconv commands that only read an already loaded ReportDocument: info prints "key:
 * value" lines, dump writes one escaped line per work record, find writes one line per matching
 * cell, and ExportPages hands off to the document's save or export. Dump and find build their
 * output in a string that WriteWhenFull writes out in blocks of about 1 MiB. Every writer ends
 * with Finish, whose flush and error-flag check turn a failed write into kExitFailed.
 */
#include "tools/trfconv/TrfconvCommands.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "common/Files.h"
#include "common/FormatSettings.h"
#include "common/Services.h"
#include "common/SystemError.h"
#include "platform/FixedPitch.h"
#include "common/Win1252.h"
#include "platform/PrinterDevice.h"
#include "report/FindProgressWindow.h"
#include "report/ReportDocument.h"
#include "report/ReportFinder.h"
#include "report/ReportSource.h"
#include "tools/trfconv/ConsoleServices.h"
#include "tools/trfconv/DumpFormat.h"

namespace tolv {

namespace {

// 1 << 20 is 1 MiB; a block is written once it reaches this size, so it grows at most one line
// past it.
constexpr std::size_t kDumpBlock = 1 << 20;
// Indexed by the document's zoom item, in the same order as the parser's --zoom values: 0 is 100,
// 1 is 75, 2 is 50.
constexpr const char* kZoomNames[] = {"100", "75", "50"};

// Output that fails (a full disk, a closed pipe) must not end as success.
int Finish(std::FILE* out) {
  if (std::fflush(out) == 0 && !std::ferror(out)) return kExitOk;
  ShowErrorDlg("Fallo al escribir la salida", SystemErrorText(errno));
  return kExitFailed;
}

// Long outputs go out in blocks of about kDumpBlock bytes.
void WriteWhenFull(std::FILE* out, std::string& block) {
  if (block.size() < kDumpBlock) return;
  // The count fwrite returns is not checked here; a failed write sets the stream's error flag,
  // which Finish then reports.
  std::fwrite(block.data(), 1, block.size(), out);
  block.clear();
}

void Line(std::FILE* out, const char* key, const std::string& value) {
  std::fprintf(out, "%s: %s\n", key, value.c_str());
}
void Line(std::FILE* out, const char* key, long long value) { Line(out, key, std::to_string(value)); }

}  // namespace

int WriteInfo(std::FILE* out, ReportDocument& document, Canvas& page, PrinterDevice* printer) {
  const PageGeometry& g = document.Geometry();
  const FontSpec& font = g.documentFont();
  Line(out, "kind", document.IsReport() ? "report" : "text");
  Line(out, "source-bytes", FileSizeOf(document.SourceName()));
  Line(out, "records", document.Work().Count());
  Line(out, "pages", document.PageCount());
  Line(out, "line-height", g.lineHeight());
  Line(out, "page-height", g.pageImageHeight());
  Line(out, "page-width", g.pageImageWidth());
  Line(out, "lines-per-page", g.linesPerPage());
  Line(out, "chars-per-line", g.charsPerLine());
  Line(out, "fixed-pitch", IsFixedPitch(page) ? "yes" : "no");
  // The separator is one Windows-1252 byte, converted so that a non-ASCII separator prints as
  // UTF-8.
  Line(out, "thousands-separator", ConsoleText(std::string(1, Formats().thousandSeparator)));
  Line(out, "font", ConsoleText(font.name) + "," + std::to_string(font.size) + "," +
                        std::to_string(font.colour));
  Line(out, "zoom", kZoomNames[document.ZoomItem()]);
  Line(out, "margins", std::to_string(g.leftMarginMm()) + "," + std::to_string(g.topMarginMm()));
  Line(out, "paper-mm", std::to_string(g.paperWidthMm()) + "x" + std::to_string(g.paperHeightMm()));
  // With no printer device or none installed, the printer key is still printed, with an empty
  // value.
  const bool installed = printer != nullptr && printer->hasPrinters();
  Line(out, "printer", installed ? ConsoleText(printer->selectedPrinter()) : "");
  return Finish(out);
}

int WriteDump(std::FILE* out, ReportDocument& document) {
  WorkFile& work = document.Work();
  WorkReader reader(work);
  std::string block;
  // The extra 2048 bytes leave room for the line that pushes a block past kDumpBlock.
  block.reserve(kDumpBlock + 2048);
  try {
    WorkRecord record;
    while (reader.Read(record)) {
      AppendDumpLine(block, record);
      block.push_back('\n');
      WriteWhenFull(out, block);
    }
  } catch (const std::exception& e) {
    ShowErrorDlg("Fallo al Leer Archivo " + work.Name(), e.what());
    return kExitFailed;
  }
  std::fwrite(block.data(), 1, block.size(), out);
  return Finish(out);
}

int WriteFind(std::FILE* out, ReportDocument& document, const std::string& text, MatchMode mode) {
  WorkFile& work = document.Work();
  const TextMatcher matcher(text, mode);
  std::string block;
  block.reserve(kDumpBlock + 2048);
  bool any = false;
  FindStatus status = FindStatus::Complete;
  try {
    FindProgressWindow progress;
    // ScanMatches calls this once per matching cell, in report order; its status tells whether the
    // scan ran to the end or was cancelled.
    status = ScanMatches(work, matcher, progress.Progress(), [&](const FoundCell& cell) {
      any = true;
      block += std::to_string(cell.at.page);
      block.push_back('\t');
      // Only the converted cell text, from start on, is searched for line breaks, so the page and
      // tab before it stay; a cell "A\r\nB" becomes "A  B".
      const std::size_t start = block.size();
      block += Win1252ToUtf8(cell.text);
      for (std::size_t i = start; i < block.size(); ++i)
        if (block[i] == '\n' || block[i] == '\r') block[i] = ' ';
      block.push_back('\n');
      WriteWhenFull(out, block);
    });
  } catch (const std::exception& e) {
    // Matches gathered before the failure are still written out before the error is shown.
    std::fwrite(block.data(), 1, block.size(), out);
    ShowErrorDlg("Fallo al Leer Archivo " + work.Name(), e.what());
    return kExitFailed;
  }
  std::fwrite(block.data(), 1, block.size(), out);
  const int written = Finish(out);
  // A cancelled scan fails even when some cells matched, since the list may not cover the whole
  // report.
  if (written != kExitOk || status == FindStatus::Cancelled) return kExitFailed;
  // No match gives kExitFailed, so a script can test the exit code for a hit.
  return any ? kExitOk : kExitFailed;
}

int ExportPages(ReportDocument& document, const char* target, ExportKind kind) {
  Outcome outcome = Done();
  if (!document.IsReport()) {
    // As the viewer saves plain text: copied unchanged to text, refused as RTF.
    const SaveFileKind to = kind == ExportKind::Text ? SaveFileKind::Text : SaveFileKind::Rtf;
    outcome = document.SaveAs(target, SaveAsActionFor(SaveFileKind::Text, to));
  } else {
    outcome = document.ExportReport(target, kind);
    // A report with nothing to export becomes a failure, so the command does not exit 0 without
    // writing a file.
    if (outcome.kind() == Outcome::Kind::NothingToDo)
      outcome = Outcome::Failure("No hay nada que exportar", "el documento no tiene líneas");
  }
  ShowOutcome(outcome);
  return outcome.ok() ? kExitOk : kExitFailed;
}

}  // namespace tolv
