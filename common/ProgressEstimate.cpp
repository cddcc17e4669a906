#include "common/ProgressEstimate.h"

#include "common/Rounding.h"

namespace tolv {

std::uint32_t ProgressPercent(std::uint32_t done, std::uint32_t total) {
  return static_cast<std::uint32_t>(std::uint64_t{done} * 100 / total);
}

std::int64_t SecondsLeft(std::uint32_t done, std::uint32_t total, std::uint32_t elapsedMs) {
  if (done == 0) return 0;
  const std::int64_t seconds = RoundDiv(elapsedMs, 1000);
  // total < 2^32 and seconds < 2^23: the product fits in 64 bits.
  return RoundDiv(std::int64_t{total} * seconds, done) - seconds;
}

}  // namespace tolv
