// libFuzzer target: any byte sequence must load, lay out, draw and export
// without a crash, a hang or unbounded memory, and keep the work file sound.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzOneInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const tolv::fuzz::FuzzScratch scratch;
  if (!scratch.ok()) {
    std::fputs("ReportFuzzer: no scratch folder\n", stderr);
    std::abort();
  }
  // A broken invariant is a finding like a crash: abort so libFuzzer keeps the input.
  if (!tolv::fuzz::FuzzOneInput(scratch, data, size).Sound()) std::abort();
  return 0;
}
