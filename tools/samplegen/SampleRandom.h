#pragma once
// A fixed-seed generator, so the samples come out byte for byte the same on
// every machine and every run (std's distributions do not promise that).
#include <cstdint>

namespace tolv {

class SampleRandom {
public:
  explicit SampleRandom(std::uint64_t seed) : state_(seed) {}
  // A number in lo..hi, both included.
  std::int64_t Between(std::int64_t lo, std::int64_t hi);

private:
  std::uint64_t state_;
};

}  // namespace tolv
