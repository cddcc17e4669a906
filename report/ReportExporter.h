#pragma once
// Exports the laid-out pages of the work file as plain text or RTF: one output
// line per laid-out line, the cells fitted to their widths in characters and
// joined, so the report's columns line up in a fixed-pitch font. A shaded line
// becomes bold. Page breaks become separators.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/Outcome.h"
#include "report/ExportWriter.h"

namespace tolv {

class WorkFile;

struct ExportOptions {
  ExportKind kind = ExportKind::Text;
  int fontPoints = 10;     // the document font's size
  bool fixedPitch = true;  // the page font: a proportional one widens every cell by 4
};

// Reads the whole work file through a position of its own. The target is
// replaced only by a complete export; otherwise no file is left behind and an
// existing target stays as it was. Answers NothingToDo for an empty work file;
// a target that cannot be made, "Imposible crear archivo ..."; a cancel or a
// failed write or read, "Error guardando archivo ...".
Outcome ExportReport(WorkFile& work, std::string_view target, const ExportOptions& options);

// Page p's lines as the text export writes them (UTF-8, LF line ends), without
// the separator before it; empty outside 1..pageCount. Throws std::system_error
// on a read error.
std::string ExportPageText(WorkFile& work, std::int32_t page, std::int32_t pageCount,
                           const ExportOptions& options);

}  // namespace tolv
