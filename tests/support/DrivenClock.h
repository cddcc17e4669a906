#pragma once
// Puts the program's clock under the test's control for a scope.
#include <cstdint>

#include "common/Clock.h"

namespace tolv::testing {

class DrivenClock {
public:
  explicit DrivenClock(std::uint64_t start = 1'000'000) : now_(start) {
    SetClockForTesting([this] { return now_; });
  }
  ~DrivenClock() { SetClockForTesting({}); }
  DrivenClock(const DrivenClock&) = delete;
  DrivenClock& operator=(const DrivenClock&) = delete;

  void advance(std::uint64_t ms) { now_ += ms; }
  std::uint64_t now() const { return now_; }

private:
  std::uint64_t now_;
};

}  // namespace tolv::testing
