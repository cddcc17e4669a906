/*
 * Keeps header or footer records in order, with a running total of the lines they advance.
 */
#include "report/TcommandList.h"

namespace tolv {

std::int32_t LineAdvance(const ReportRecord& record) {
  switch (record.recordKind()) {
    case RecordKind::LineFeed:
      return record.p(2);
    case RecordKind::Text:
      return record.p(7);
    default:
      return 0;
  }
}

bool TcommandList::Add(const ReportRecord& record) {
  if (Count() >= kMaxRecords) return false;
  records_.push_back(record);
  // Add only grows the total, so it stays in step without a recount.
  lines_ += LineAdvance(record);
  return true;
}

bool TcommandList::Get(std::int32_t i, ReportRecord& out) const {
  if (i < 1 || i > Count()) return false;
  out = records_[static_cast<std::size_t>(i - 1)];
  return true;
}

bool TcommandList::Replace(std::int32_t i, const ReportRecord& record) {
  if (i < 1 || i > Count()) return false;
  records_[static_cast<std::size_t>(i - 1)] = record;
  // The replaced record may advance a different number of lines, so the whole list is summed
  // again.
  lines_ = 0;
  for (const ReportRecord& r : records_) lines_ += LineAdvance(r);
  return true;
}

void TcommandList::Clear() {
  records_.clear();
  lines_ = 0;
}

}  // namespace tolv
