/*
 * Scans the work file in blocks and numbers each page's text cells in drawing order. A cell's text
 * has its page-number escape replaced before it is matched. Progress is asked at each page change
 * and every 4096 records. After each ask the work file's generation is compared with the one at
 * the start, so a relayout ends the scan. ReportFinder keeps the positions in the order the scan
 * found them. Next, Previous and OnPage binary-search that list, so they rely on it ascending by
 * (page, cell).
 */
#include "report/ReportFinder.h"

#include <algorithm>
#include <exception>
#include <string>

#include "report/ReportRecord.h"
#include "report/SubstitutePageNumber.h"
#include "report/WorkFile.h"

namespace tolv {

namespace {

// 241 records of 272 bytes are 65,552 bytes.
constexpr std::size_t kBlockRecords = 241;  // about 64 KiB a read
// A page of more records than this still lets the window breathe.
constexpr std::int64_t kRecordsBetweenAsks = 4096;

}  // namespace

FindStatus ScanMatches(WorkFile& work, const TextMatcher& matcher, const FindProgress& progress,
                       const std::function<void(const FoundCell&)>& found) {
  // A matcher that can never match ends the scan before any read or progress call.
  if (matcher.Never()) return FindStatus::Complete;
  const std::int64_t total = work.Count();
  const std::uint64_t generation = work.Generation();
  std::vector<WorkRecord> block(kBlockRecords);
  std::string drawn;
  // Starting at cell -1 of page 1 makes the first text cell 0, and records of page 1 trigger no
  // ask at index 0.
  CellPosition at{1, -1};
  std::int64_t lastAsk = 0;
  for (std::int64_t first = 0; first < total;) {
    const std::size_t n = work.ReadBlock(first, block.data(), block.size());
    if (n == 0) break;
    for (std::size_t i = 0; i < n; ++i) {
      const WorkRecord& item = block[i];
      // Page 0 is drawn on page 1.
      const std::int32_t page = std::max(item.page, 1);
      const std::int64_t index = first + static_cast<std::int64_t>(i);
      // A 10,000-record page asks at its first record, then at +4096 and +8192, as long as no page
      // change resets the count.
      if (page != at.page || index - lastAsk >= kRecordsBetweenAsks) {
        if (progress && !progress(index, total)) return FindStatus::Cancelled;
        // While the window was pumped the document may have been loaded anew.
        if (work.Generation() != generation) return FindStatus::Cancelled;
        lastAsk = index;
        // Only a page change restarts the cell count; a periodic ask keeps it.
        if (page != at.page) at = {page, -1};
      }
      // Only T records are cells, but every record still counts toward the index and the progress.
      if (item.record.kind != 'T') continue;
      ++at.cell;
      std::string_view text = item.record.text();
      if (text.find("$#") != std::string_view::npos) {
        // `drawn` holds the replaced text, so the view handed to `found` is valid only during that
        // call.
        drawn = SubstitutePageNumber(text, page);
        text = drawn;
      }
      if (matcher.Matches(text)) found(FoundCell{at, text});
    }
    first += static_cast<std::int64_t>(n);
  }
  // The final report of total out of total is made whatever its answer.
  if (progress) progress(total, total);
  return FindStatus::Complete;
}

FindStatus ReportFinder::Find(WorkFile& work, const TextMatcher& matcher,
                              const FindProgress& progress) {
  // Matches found before a throw or a cancel stay in the list.
  matches_.clear();
  failure_.clear();
  work_ = &work;
  generation_ = work.Generation();
  try {
    return ScanMatches(work, matcher, progress,
                       [this](const FoundCell& cell) { matches_.push_back(cell.at); });
  } catch (const std::exception& e) {
    failure_ = e.what();
    return FindStatus::Failed;
  }
}

bool ReportFinder::Stale() const {
  // Stale before any Find.
  return work_ == nullptr || work_->Generation() != generation_;
}

std::optional<ReportFinder::Step> ReportFinder::Next(CellPosition from) const {
  if (matches_.empty()) return std::nullopt;
  // upper_bound finds the first match strictly after `from`. With matches (2,0), (2,3), (5,1):
  // from (2,3) the answer is index 2; from (5,1) it wraps to index 0; from (2,-1) it is index 0.
  const auto after = std::upper_bound(matches_.begin(), matches_.end(), from);
  if (after == matches_.end()) return Step{0, true};
  return Step{static_cast<std::size_t>(after - matches_.begin()), false};
}

std::optional<ReportFinder::Step> ReportFinder::Previous(CellPosition from) const {
  if (matches_.empty()) return std::nullopt;
  // lower_bound finds the first match not before `from`, so the one before it is strictly earlier.
  // With the matches above, from (2,0) it wraps to index 2.
  const auto notBefore = std::lower_bound(matches_.begin(), matches_.end(), from);
  if (notBefore == matches_.begin()) return Step{matches_.size() - 1, true};
  return Step{static_cast<std::size_t>(notBefore - matches_.begin()) - 1, false};
}

std::pair<std::size_t, std::size_t> ReportFinder::OnPage(std::int32_t page) const {
  // (page, -1) sorts before every cell of the page and (page + 1, -1) after all of them. With the
  // matches above, page 2 gives [0, 2).
  const auto first = std::lower_bound(matches_.begin(), matches_.end(), CellPosition{page, -1});
  const auto last = std::lower_bound(first, matches_.end(), CellPosition{page + 1, -1});
  return {static_cast<std::size_t>(first - matches_.begin()),
          static_cast<std::size_t>(last - matches_.begin())};
}

}  // namespace tolv
