#include "print/qt/QtPrintProgress.h"

#include <QApplication>
#include <QWindow>

#include "print/qt/fPrintProgress.h"

namespace tolv {

QtPrintProgress::QtPrintProgress() = default;
QtPrintProgress::~QtPrintProgress() = default;

void QtPrintProgress::open(const std::string& title, std::int32_t maximum,
                           const std::string& printerName) {
  // A window left open by an earlier job goes first.
  close();
  auto window = std::make_unique<TfLptp>();
  // Kept above the window that started the job, so a click on the viewer
  // cannot hide the job's Cancel; no Qt parent, since this object owns it.
  if (const QWidget* owner = QApplication::activeWindow()) {
    window->winId();
    window->windowHandle()->setTransientParent(owner->windowHandle());
  }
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
