#pragma once
// The commands of trfconv that need no drawing: facts about the layout, the
// laid-out records and the exports. They run on a document already loaded.
#include <cstdio>

#include "report/ExportWriter.h"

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
// The export of the viewer's save-as; failures are reported by the export itself.
int ExportPages(ReportDocument& document, const char* target, ExportKind kind);

}  // namespace tolv
