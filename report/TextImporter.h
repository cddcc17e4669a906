#pragma once
// Lays a plain-text file out into the work file: one left-aligned text cell
// per line, advancing one line, pages broken by height.
#include <cstdint>
#include <string>

#include "report/Paginator.h"
#include "report/ReportRecord.h"

namespace tolv {

class WorkFile;

// The cell of one line: its text (cut at 255), advance 1, as wide as the
// columns the line takes with its tabs at stops of 8 (at most 255), so the
// last column of a tab-separated line still lies inside its cell.
ReportRecord TextLineRecord(std::string_view line);

// Appends to the freshly created work file with the progress window open
// ("Cargando Archivo ..."; Cancel keeps the lines read so far). The page count
// is at least 1, also for an empty file; after a
// failed write it covers only the records that reached the file.
PaginationResult ImportTextFile(const std::string& path, WorkFile& work,
                                const PaginationInput& input);

}  // namespace tolv
