/*
 * Keeps the user interface responsive during a search and offers a Cancel once the search has run
 * long. Continue pumps messages on every call, opens the progress window once the delay has
 * passed, and moves its bar in thousandths of the records read. The destructor closes the window
 * only if this object opened it.
 */
#include "report/FindProgressWindow.h"

#include "common/Clock.h"
#include "common/ProgressMode.h"
#include "common/Services.h"

namespace tolv {

namespace {

constexpr std::uint8_t kFindFileAnimation = 2;
constexpr std::uint32_t kSteps = 1000;

}  // namespace

FindProgressWindow::FindProgressWindow(std::uint64_t delayMs)
    : openAt_(SteadyMilliseconds() + delayMs) {}

FindProgressWindow::~FindProgressWindow() {
  if (open_) ProgressClose();
}

bool FindProgressWindow::Continue(std::int64_t done, std::int64_t total) {
  // asked_ makes the open a one-time attempt: if ProgressOpen fails, no later call tries again.
  if (!asked_ && CoarseMilliseconds() >= openAt_) {
    asked_ = true;
    open_ = ProgressOpen(ProgressMode::BarAndCancel, kFindFileAnimation, kSteps, "Buscando ...", "");
  }
  if (open_ && total > 0) {
    // For example, 250 records done of 1000 gives 250 thousandths; only the difference from what
    // is already shown is added.
    const auto now = static_cast<std::uint32_t>(done * kSteps / total);
    if (now > shown_) {
      ProgressAdvance(now - shown_);
      shown_ = now;
    }
  }
  PumpMessages();
  // Cancel can only come from a window that actually opened.
  return !(open_ && ProgressCancelled());
}

}  // namespace tolv
