#pragma once
// Records what the print job tells its progress window, and presses Cancel
// when the test says.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "print/PrintProgress.h"

namespace tolv::testing {

class RecordingPrintProgress : public PrintProgressWindow {
public:
  RecordingPrintProgress() = default;
  RecordingPrintProgress(const RecordingPrintProgress&) = delete;
  RecordingPrintProgress& operator=(const RecordingPrintProgress&) = delete;

  void open(const std::string& t, std::int32_t max, const std::string& printer) override {
    ++opens;
    title = t;
    maximum = max;
    printerName = printer;
    isOpen = true;
  }
  void advance(std::int32_t n) override {
    position += n;
    if (onAdvance) onAdvance();
    if (cancelAt > 0 && position == cancelAt) cancelPending = true;
  }
  void page(std::int32_t sheet) override { pages.push_back(sheet); }
  bool cancelRequested() override {
    const bool answer = cancelPending;
    cancelPending = false;
    return answer;
  }
  void close() override {
    ++closes;
    isOpen = false;
  }

  int opens = 0, closes = 0;
  bool isOpen = false;
  std::string title, printerName;
  std::int32_t maximum = 0, position = 0;
  std::int32_t cancelAt = 0;  // Cancel is pressed when the gauge reaches this
  bool cancelPending = false;
  std::vector<std::int32_t> pages;
  std::function<void()> onAdvance;  // what the user does while the job runs

private:
  PrintProgressRegistration registered_{this};
};

}  // namespace tolv::testing
