#include "report/PageFonts.h"

#include <algorithm>

#include "report/ReportRecord.h"

namespace tolv {

namespace {
const FontRecipe kDocumentFont{};
}  // namespace

void PageFonts::Note(std::int32_t page, const ReportRecord& record) {
  if (page > lastPage_) {
    // Pages lastPage_+1 .. page start with what the records before them left;
    // page 1 never needs an entry.
    const std::int32_t from = std::max(lastPage_ + 1, 2);
    const FontRecipe& latest = starts_.empty() ? kDocumentFont : starts_.back().font;
    if (from <= page && !(current_ == latest)) starts_.push_back({from, current_});
    lastPage_ = page;
  }
  current_.Apply(record);
}

const FontRecipe& PageFonts::StartOf(std::int32_t page) const {
  if (page <= 1) return kDocumentFont;
  if (page > lastPage_) return current_;
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), page,
                                      [](std::int32_t p, const Start& s) { return p < s.page; });
  return after == starts_.begin() ? kDocumentFont : std::prev(after)->font;
}

}  // namespace tolv
