// A stand-in for the family's about library: records its call instead of
// showing a box. Built once with the entry point and once without.
#include "AboutLibraryStub.h"

#include <algorithm>

namespace {
tolv::testing::AboutCall g_call;
}

extern "C" tolv::testing::AboutCall* about_last_call() { return &g_call; }

#ifndef TOLV_STUB_WITHOUT_ENTRY
extern "C" void about_execute(std::uintptr_t parentWindow, std::uintptr_t icon,
                              std::int32_t providerId, std::int32_t mode,
                              const unsigned char* title, const unsigned char* extra) {
  ++g_call.calls;
  g_call.parentWindow = parentWindow;
  g_call.icon = icon;
  g_call.providerId = providerId;
  g_call.mode = mode;
  std::copy_n(title, title[0] + 1, g_call.title);
  std::copy_n(extra, extra[0] + 1, g_call.extra);
}
#endif
