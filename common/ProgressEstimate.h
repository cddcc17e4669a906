#pragma once
// The arithmetic behind the progress bar and the time-left label.
#include <cstdint>

namespace tolv {

// floor(done * 100 / total), without overflow; total must not be 0.
std::uint32_t ProgressPercent(std::uint32_t done, std::uint32_t total);

// Seconds left when done of total took elapsedMs: elapsed seconds and the
// projected total both rounded to nearest, halves to even. 0 when done is 0;
// may be 0 or negative, which means there is nothing to show.
std::int64_t SecondsLeft(std::uint32_t done, std::uint32_t total, std::uint32_t elapsedMs);

}  // namespace tolv
