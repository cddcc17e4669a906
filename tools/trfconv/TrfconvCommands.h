#pragma once
// The commands of trfconv that need no drawing: facts about the layout, the
// laid-out records, the cells that hold a text and the exports. They run on a
// document already loaded.
#include <cstdio>
#include <string>

#include "report/ExportWriter.h"
#include "report/TextMatcher.h"

namespace tolv {

class Canvas;
class PrinterDevice;
class ReportDocument;

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
// send: the message went to some recipients, and the server refused others.
inline constexpr int kExitPartial = 3;

// "key: value" lines: kind, source-bytes, records, pages, line-height,
// page-height, page-width, lines-per-page, chars-per-line, fixed-pitch,
// thousands-separator, font, zoom, margins, printer. `page` is the page canvas.
int WriteInfo(std::FILE* out, ReportDocument& document, Canvas& page, PrinterDevice* printer);
// Every work-file record as a DumpFormat line.
int WriteDump(std::FILE* out, ReportDocument& document);
// One line per text cell that holds `text` (UTF-8), in report order: the page,
// a tab, the cell's text as drawn, in UTF-8 (a line break in it becomes a
// blank, so each match stays one line). kExitOk when a cell matched,
// kExitFailed when none did or the pages could not be read.
int WriteFind(std::FILE* out, ReportDocument& document, const std::string& text, MatchMode mode);
// The export of the viewer's save-as; failures are reported by the export itself.
int ExportPages(ReportDocument& document, const char* target, ExportKind kind);

}  // namespace tolv
