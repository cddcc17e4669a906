#pragma once
// Keeps the window alive while a search reads the work file: messages are
// pumped all along, and once the search has taken half a second the progress
// window opens with a Cancel button (a short search shows none). The window
// closes with this object.
#include <cstdint>

#include "report/ReportFinder.h"

namespace tolv {

class FindProgressWindow {
 public:
  // `delayMs` on the program's clock (common/Clock.h).
  explicit FindProgressWindow(std::uint64_t delayMs = 500);
  ~FindProgressWindow();
  FindProgressWindow(const FindProgressWindow&) = delete;
  FindProgressWindow& operator=(const FindProgressWindow&) = delete;

  // What ScanMatches and ReportFinder::Find ask; false once Cancel was pressed.
  bool Continue(std::int64_t done, std::int64_t total);
  FindProgress Progress() {
    return [this](std::int64_t done, std::int64_t total) { return Continue(done, total); };
  }

 private:
  std::uint64_t openAt_;
  bool asked_ = false;
  bool open_ = false;  // ours to close
  std::uint32_t shown_ = 0;  // thousandths of the records
};

}  // namespace tolv
