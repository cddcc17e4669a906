/*
 * Implements the program's message and progress services on a console stream. Messages and errors
 * are printed as one line, converted to UTF-8 when needed. A single progress line is redrawn in
 * place at most every 100 ms and is erased before any message, on close and on destruction, so
 * printed text never mixes with the bar. Cancellation is read from the interrupt signal.
 */
#include "tools/trfconv/ConsoleServices.h"

#include <algorithm>

#include "common/Win1252.h"
#include "tools/trfconv/Interruption.h"

namespace tolv {

namespace {

// Often enough to look alive, seldom enough to cost nothing on a large file.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

}  // namespace

// When the bytes convert from UTF-8 to Windows-1252 they are printed unchanged; otherwise they are
// taken as Windows-1252 and converted to UTF-8.
std::string ConsoleText(const std::string& bytes) {
  if (Utf8ToWin1252(bytes)) return bytes;
  return Win1252ToUtf8(bytes);
}

ConsoleServices::ConsoleServices(std::FILE* err, bool showProgress)
    : err_(err), showProgress_(showProgress) {}

ConsoleServices::~ConsoleServices() { EraseProgress(); }

bool ConsoleServices::progressOpen(ProgressMode, std::uint8_t, std::uint32_t total,
                                   const std::string& title, const std::string&) {
  // Only one progress display at a time; a second open is refused with false and leaves the first
  // untouched.
  if (open_) return false;
  open_ = true;
  title_ = ConsoleText(title);
  total_ = total;
  done_ = 0;
  DrawProgress(true);
  return true;
}

void ConsoleServices::progressAdvance(std::uint32_t n) {
  if (!open_) return;
  done_ += n;
  DrawProgress(false);
}

bool ConsoleServices::progressCancelled() { return InterruptSignal() != 0; }

void ConsoleServices::progressClose() {
  open_ = false;
  EraseProgress();
}

void ConsoleServices::DrawProgress(bool force) {
  if (!showProgress_) return;
  const auto now = std::chrono::steady_clock::now();
  if (!force && now - lastDraw_ < kRedrawInterval) return;
  lastDraw_ = now;
  if (total_ > 0) {
    // The percentage is clamped, e.g. 250 done of 200 gives 125 and prints 100; with a total of 0
    // only the title is shown.
    const auto percent = std::min<std::uint64_t>(done_ * 100 / total_, 100);
    std::fprintf(err_, "\r%s %3llu %%", title_.c_str(), static_cast<unsigned long long>(percent));
  } else {
    std::fprintf(err_, "\r%s", title_.c_str());
  }
  std::fflush(err_);
  drawn_ = true;
}

void ConsoleServices::EraseProgress() {
  if (!drawn_) return;
  // A carriage return and the ANSI erase-to-end-of-line sequence clear the bar where it stands.
  std::fputs("\r\033[K", err_);
  std::fflush(err_);
  drawn_ = false;
}

int ConsoleServices::showMessage(MessageKind, const std::string& title, const std::string& message,
                                 const std::string&, const std::string&, const std::string&,
                                 std::int32_t, std::int32_t, std::int32_t) {
  Print(title, message);
  return 0;
}

void ConsoleServices::showError(const std::string& message, const std::string& details) {
  Print(message, details);
}

void ConsoleServices::Print(const std::string& message, const std::string& details) {
  // The bar is erased first so the message starts on a clean line; it comes back at the next
  // advance that passes the redraw interval.
  EraseProgress();
  if (details.empty()) std::fprintf(err_, "%s\n", ConsoleText(message).c_str());
  else std::fprintf(err_, "%s: %s\n", ConsoleText(message).c_str(), ConsoleText(details).c_str());
  std::fflush(err_);
}

}  // namespace tolv
