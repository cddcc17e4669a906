#pragma once
// The print progress window as the print job drives it: free operations that
// route to whatever the program registered (the window in the viewer, a
// recorder in tests) and do nothing without one. Errors are swallowed: a job
// runs on without its window.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/ScopedRegistration.h"

namespace tolv {

// What a program provides; one window at a time.
class PrintProgressWindow {
public:
  virtual ~PrintProgressWindow() = default;
  virtual void open(const std::string& title, std::int32_t maximum,
                    const std::string& printerName) = 0;
  virtual void advance(std::int32_t n) = 0;
  // The sheet now being printed, 1 for the job's first.
  virtual void page(std::int32_t sheet) = 0;
  // True once after Cancel was pressed, false before and after.
  virtual bool cancelRequested() = 0;
  virtual void close() = 0;
};

// Installs the window (not owned; nullptr removes it). Returns the previous one.
PrintProgressWindow* RegisterPrintProgress(PrintProgressWindow* window);
using PrintProgressRegistration = ScopedRegistration<PrintProgressWindow, RegisterPrintProgress>;

void PrintProgressOpen(std::string_view title, std::int32_t maximum, std::string_view printerName);
// Moves the gauge on and lets the user interface answer a Cancel click.
void PrintProgressAdvance(std::int32_t n);
void PrintProgressStep();
void PrintProgressPage(std::int32_t sheet);
bool PrintProgressCancelRequested();
void PrintProgressClose();

}  // namespace tolv
