#pragma once
// An ordered list of record copies with 1-based indices and the sum of their
// line advances: the page header and the page footer of a layout run.
#include <cstdint>
#include <vector>

#include "report/ReportRecord.h"

namespace tolv {

// Lines a record advances: L its p2, T its p7, any other kind 0.
std::int32_t LineAdvance(const ReportRecord& record);

class TcommandList {
 public:
  // A header or footer is a few lines of cells; a file that captures more is
  // cut here, so memory and the copies written on every page stay bounded.
  static constexpr std::int32_t kMaxRecords = 1024;

  // Appends a copy; false (and nothing changes) when the list is full.
  bool Add(const ReportRecord& record);
  // Copies record i (1-based); false when there is none.
  bool Get(std::int32_t i, ReportRecord& out) const;
  // Overwrites record i (1-based) and recounts the lines; false when there is none.
  bool Replace(std::int32_t i, const ReportRecord& record);
  void Clear();

  std::int32_t Count() const { return static_cast<std::int32_t>(records_.size()); }
  std::int32_t Lines() const { return lines_; }
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }

 private:
  std::vector<ReportRecord> records_;
  std::int32_t lines_ = 0;
};

}  // namespace tolv
