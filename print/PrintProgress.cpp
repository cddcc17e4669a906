/*
 * Routes the print progress calls to one registered PrintProgressWindow, held in a file-level
 * pointer. Every call goes through Quietly, which does nothing without a window and swallows
 * anything the window throws.
 */
#include "print/PrintProgress.h"

#include "common/Services.h"
#include "common/TextFit.h"

namespace tolv {

namespace {

PrintProgressWindow* registered = nullptr;

template <typename Call>
void Quietly(Call call) {
  if (!registered) return;
  try {
    call(*registered);
  } catch (...) {
    // The window is a service: the job does not depend on it.
  }
}

}  // namespace

PrintProgressWindow* RegisterPrintProgress(PrintProgressWindow* window) {
  PrintProgressWindow* previous = registered;
  // Only the pointer is stored; the caller keeps ownership and must unregister before the window
  // dies.
  registered = window;
  return previous;
}

void PrintProgressOpen(std::string_view title, std::int32_t maximum, std::string_view printerName) {
  Quietly([&](PrintProgressWindow& w) { w.open(ShortText(title), maximum, ShortText(printerName)); });
}

void PrintProgressAdvance(std::int32_t n) {
  Quietly([&](PrintProgressWindow& w) { w.advance(n); });
  // Messages are pumped even without a window, so the interface keeps answering during a long
  // print.
  PumpMessages();
}

void PrintProgressStep() { PrintProgressAdvance(1); }

void PrintProgressPage(std::int32_t sheet) {
  Quietly([&](PrintProgressWindow& w) { w.page(sheet); });
}

bool PrintProgressCancelRequested() {
  bool requested = false;
  // Stays false when there is no window or the window throws.
  Quietly([&](PrintProgressWindow& w) { requested = w.cancelRequested(); });
  return requested;
}

void PrintProgressClose() {
  Quietly([](PrintProgressWindow& w) { w.close(); });
}

}  // namespace tolv
