#include "print/qt/QtPrintProgress.h"

#include "print/qt/fPrintProgress.h"

namespace tolv {

QtPrintProgress::QtPrintProgress() = default;
QtPrintProgress::~QtPrintProgress() = default;

void QtPrintProgress::open(const std::string& title, std::int32_t maximum,
                           const std::string& printerName) {
  // A window left open by an earlier job goes first.
  close();
  auto window = std::make_unique<TfLptp>();
  window->open(title, maximum, printerName);
  window_ = std::move(window);
}

void QtPrintProgress::advance(std::int32_t n) {
  if (window_) window_->advance(n);
}

void QtPrintProgress::page(std::int32_t sheet) {
  if (window_) window_->page(sheet);
}

bool QtPrintProgress::cancelRequested() { return window_ && window_->cancelRequested(); }

void QtPrintProgress::close() {
  if (!window_) return;
  const std::unique_ptr<TfLptp> closing = std::move(window_);
  closing->finish();
}

}  // namespace tolv
