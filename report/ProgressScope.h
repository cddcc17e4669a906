#pragma once
// Opens the progress window for a scope and closes it on every way out.
#include <cstdint>
#include <string_view>

#include "common/Services.h"

namespace tolv {

class ProgressScope {
 public:
  ProgressScope(ProgressMode mode, std::uint8_t animation, std::uint32_t total,
                std::string_view title, std::string_view text) {
    ProgressOpen(mode, animation, total, title, text);
  }
  ~ProgressScope() { ProgressClose(); }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
};

}  // namespace tolv
