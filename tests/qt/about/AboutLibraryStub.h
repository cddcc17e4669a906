#pragma once
// What the stand-in about library saw of its last call, for the tests that
// load it themselves to read it.
#include <cstdint>

namespace tolv::testing {

struct AboutCall {
  int calls = 0;
  std::uintptr_t parentWindow = 0;
  std::uintptr_t icon = 0;
  std::int32_t providerId = 0;
  std::int32_t mode = 0;
  unsigned char title[256] = {};
  unsigned char extra[256] = {};
};

}  // namespace tolv::testing

extern "C" tolv::testing::AboutCall* about_last_call();
