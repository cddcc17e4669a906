#pragma once
// Ctrl-C (SIGINT), SIGTERM and SIGHUP during a run only raise a flag. The run
// sees it as Cancel of its progress and of its print job, unwinds so that the
// work folder and any unfinished output go with their owners (an existing
// target stays as it was), and main then ends by the same signal.
#include "print/PrintProgress.h"

namespace tolv {

class Interruption : public PrintProgressWindow {
public:
  // Catches the signals and stands in as the print progress window.
  Interruption();
  // Puts the previous handlers and window back.
  ~Interruption() override;
  Interruption(const Interruption&) = delete;
  Interruption& operator=(const Interruption&) = delete;

  void open(const std::string&, std::int32_t, const std::string&) override {}
  void advance(std::int32_t) override {}
  void page(std::int32_t) override {}
  // Once, after a signal came.
  bool cancelRequested() override;
  void close() override {}

private:
  bool reported_ = false;
  PrintProgressRegistration registered_{this};
};

// The signal that interrupted the run; 0 while none came.
int InterruptSignal();
// Ends the process by that signal, as its default action would have, so the
// caller (a shell, make) sees the run interrupted.
[[noreturn]] void EndBySignal(int signal);

}  // namespace tolv
