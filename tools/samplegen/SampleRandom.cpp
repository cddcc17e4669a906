#include "tools/samplegen/SampleRandom.h"

namespace tolv {

std::int64_t SampleRandom::Between(std::int64_t lo, std::int64_t hi) {
  // Knuth's MMIX constants; the high half has the better bits.
  state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
  const auto span = static_cast<std::uint64_t>(hi - lo + 1);
  return lo + static_cast<std::int64_t>((state_ >> 32) % span);
}

}  // namespace tolv
