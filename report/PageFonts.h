#pragma once
// The font each page starts with, in report order: what the font records of
// all earlier pages leave. Noted record by record while layout writes the work
// file, so drawing page N needs no walk over pages 1..N-1 and gives the same
// picture however the user got there. Only changes are kept, so a report
// whose pages all start alike costs one entry.
#include <cstdint>
#include <vector>

#include "report/FontRecipe.h"

namespace tolv {

struct ReportRecord;

class PageFonts {
 public:
  void Clear() { *this = PageFonts{}; }
  // Records arrive in work-file order (pages never decrease).
  void Note(std::int32_t page, const ReportRecord& record);
  // Page 1 starts with the document font: the records laid out before it
  // (page 0) are drawn with it. Pages past the last record start with what
  // all records leave.
  const FontRecipe& StartOf(std::int32_t page) const;

 private:
  struct Start {
    std::int32_t page;  // this and the following pages start with `font`
    FontRecipe font;
  };
  std::vector<Start> starts_;  // ascending pages, each font unlike the one before
  FontRecipe current_;         // what the records so far leave
  std::int32_t lastPage_ = 0;
};

}  // namespace tolv
