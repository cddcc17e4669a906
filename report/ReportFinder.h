#pragma once
// Find in the laid-out pages: which text cells hold what the user looks for,
// and the way from one match to the next. A cell is matched on its text as it
// is drawn on screen (the page-number escape replaced); a plain-text file has
// one cell per line.
//
// Positions are (page, cell): pages 1-based as on screen, cells 0-based in the
// order the page draws its text cells. What layout put before page 1 (page 0
// in the work file) is drawn on page 1, and is found there. To mark the
// matches of page p: OnPage(p) gives their indices, and LocateCells
// (report/CellLocator.h) the rectangle of each cell of p, indexed by `cell`.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/TextMatcher.h"

namespace tolv {

class WorkFile;

struct CellPosition {
  std::int32_t page = 0;
  std::int32_t cell = 0;  // -1: before the page's first cell
  friend auto operator<=>(const CellPosition&, const CellPosition&) = default;
};

// One matching cell, while the scan stands on it.
struct FoundCell {
  CellPosition at;
  std::string_view text;  // as drawn, Windows-1252
};

// Asked once a page (and every few thousand records of a huge page) with the
// records read and the records in all; answers false to stop the scan.
using FindProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

enum class FindStatus { Complete, Cancelled, Failed };

// Reads the work file from start to end and calls `found` for every matching
// cell, in report order; Cancelled when `progress` stopped it or the work
// file was laid out anew meanwhile (the window is pumped). Throws
// std::system_error on a read error, after the matches before it.
FindStatus ScanMatches(WorkFile& work, const TextMatcher& matcher, const FindProgress& progress,
                       const std::function<void(const FoundCell&)>& found);

// The matches of one search, kept for walking them: next and previous with
// wrap, the count and the number of the current one, those of one page.
class ReportFinder {
 public:
  struct Step {
    std::size_t index;  // into the matches: 0 is "1 de N"
    bool wrapped;       // went past the end (or the start) to get there
  };

  // Scans the work file and keeps every match (on Cancelled or Failed, those
  // before the stop). The work file must outlive the finder.
  FindStatus Find(WorkFile& work, const TextMatcher& matcher, const FindProgress& progress);
  // Why the last Find failed: the system's error text.
  const std::string& FailureText() const { return failure_; }

  // The work file was laid out again (or closed) since Find: the positions
  // no longer hold and a new Find is due.
  bool Stale() const;

  std::size_t Count() const { return matches_.size(); }
  const CellPosition& Match(std::size_t index) const { return matches_[index]; }
  // The first match after `from`, else the first of all (wrapped); nothing
  // when there is none. From (page, -1) a match on the page's first cell counts.
  std::optional<Step> Next(CellPosition from) const;
  // The last match before `from`, else the last of all (wrapped).
  std::optional<Step> Previous(CellPosition from) const;
  // The indices [first, last) of the matches on page p, in cell order.
  std::pair<std::size_t, std::size_t> OnPage(std::int32_t page) const;

 private:
  std::vector<CellPosition> matches_;
  std::string failure_;
  const WorkFile* work_ = nullptr;
  std::uint64_t generation_ = 0;
};

}  // namespace tolv
