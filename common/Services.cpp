/*
 * Routes progress, dialog, cursor, message-pump and translation calls to the registered service
 * provider, falling back to a quiet default provider when none is registered, and keeps a stack of
 * saved cursor shapes and the time of the last message pump.
 */
#include "common/Services.h"

#include <vector>

#include "common/Clock.h"
#include "common/TextFit.h"

namespace tolv {

namespace {

ServiceProvider& QuietProvider() {
  static ServiceProvider quiet;
  return quiet;
}

ServiceProvider* g_provider = nullptr;
std::vector<CursorShape> g_cursorStack;
std::uint64_t g_lastPump = 0;
constexpr std::uint64_t kPumpBudgetMs = 15;

}  // namespace

// Answers the provider it replaces so ScopedRegistration can put it back; registering nullptr
// sends calls to the quiet provider again.
ServiceProvider* RegisterServices(ServiceProvider* provider) {
  ServiceProvider* previous = g_provider;
  g_provider = provider;
  return previous;
}

ServiceProvider& Services() { return g_provider ? *g_provider : QuietProvider(); }

bool ProgressOpen(ProgressMode mode, std::uint8_t animation, std::uint32_t total,
                  std::string_view title, std::string_view text) {
  return Services().progressOpen(mode, animation, total, ShortText(title), ShortText(text));
}
void ProgressStep() { ProgressAdvance(1); }
void ProgressAdvance(std::uint32_t n) { Services().progressAdvance(n); }
bool ProgressCancelled() { return Services().progressCancelled(); }
void ProgressCancel() { Services().progressCancel(); }
void ProgressClose() { Services().progressClose(); }

int ShowMessageDlg(MessageKind kind, std::string_view title, std::string_view message,
                   std::string_view caption1, std::string_view caption2, std::string_view caption3,
                   std::int32_t colour1, std::int32_t colour2, std::int32_t colour3) {
  return Services().showMessage(kind, ShortText(title), ShortText(message), ShortText(caption1),
                                ShortText(caption2), ShortText(caption3), colour1, colour2, colour3);
}

void ShowErrorDlg(std::string_view message, std::string_view details) {
  Services().showError(ShortText(message), ShortText(details));
}

// Saves the current shape before Busy or Arrow changes it, so each PopCursor restores the shape in
// force before its matching push.
void PushCursor() { g_cursorStack.push_back(Services().screenCursor()); }

void BusyCursor() {
  PushCursor();
  Services().setScreenCursor(CursorShape::Busy);
}

void ArrowCursor() {
  PushCursor();
  Services().setScreenCursor(CursorShape::Arrow);
}

void PopCursor() {
  // An unmatched pop leaves the cursor as it is.
  if (g_cursorStack.empty()) return;
  const CursorShape saved = g_cursorStack.back();
  g_cursorStack.pop_back();
  Services().setScreenCursor(saved);
}

std::size_t CursorDepth() { return g_cursorStack.size(); }

void PumpMessages() {
  // Asked once a record in the long loops: the cheap clock.
  const std::uint64_t now = CoarseMilliseconds();
  // Unsigned subtraction on the coarse clock: with the last pump at 1000 ms, a call at 1010 is
  // skipped and one at 1015 pumps.
  if (now - g_lastPump < kPumpBudgetMs) return;
  PumpMessagesNow();
}

void PumpMessagesNow() {
  // Stamped before pumping, so a forced pump also restarts the 15 ms budget of PumpMessages.
  g_lastPump = CoarseMilliseconds();
  Services().processMessages();
}

std::string Translate(std::string_view text) { return Services().translate(std::string(text)); }

}  // namespace tolv
