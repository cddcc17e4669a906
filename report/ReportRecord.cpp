/*
 * Stores text truncated to the 255 character bytes and zeroes every byte after it.
 */
#include "report/ReportRecord.h"

#include <algorithm>

namespace tolv {

void ReportRecord::setText(std::string_view s) {
  const std::size_t n = std::min(s.size(), chars.size());
  chars.fill(0);
  std::copy_n(s.data(), n, chars.begin());
  length = static_cast<std::uint8_t>(n);
}

}  // namespace tolv
