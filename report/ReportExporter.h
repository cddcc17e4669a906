#pragma once
// Exports the laid-out pages of the work file as plain text or RTF: one output
// line per laid-out line, the cells fitted to their widths in characters and
// joined, so the report's columns line up in a fixed-pitch font. A shaded line
// becomes bold. Page breaks become separators.
#include <string_view>

#include "report/ExportWriter.h"

namespace tolv {

class WorkFile;

struct ExportOptions {
  ExportKind kind = ExportKind::Text;
  int fontPoints = 10;     // the document font's size
  bool fixedPitch = true;  // the page font: a proportional one widens every cell by 4
};

enum class ExportOutcome {
  Empty,         // the work file holds nothing; nothing was done
  Written,       // the target now holds the export
  CannotCreate,  // "Imposible crear archivo ..." was shown
  Cancelled,     // by the user; "Error guardando archivo ..." was shown
  Failed,        // a write or read failed; "Error guardando archivo ..." was shown
};

// Reads the whole work file and restores its position afterwards, whatever
// happens. The target is replaced only by a complete export; otherwise no
// file is left behind and an existing target stays as it was.
ExportOutcome ExportReport(WorkFile& work, std::string_view target, const ExportOptions& options);

}  // namespace tolv
