#pragma once
// The print progress window as the print job sees it: one TfLptp at a time,
// made on open and destroyed on close.
#include <memory>

#include "print/PrintProgress.h"

namespace tolv {

class TfLptp;

class QtPrintProgress : public PrintProgressWindow {
public:
  QtPrintProgress();
  ~QtPrintProgress() override;
  QtPrintProgress(const QtPrintProgress&) = delete;
  QtPrintProgress& operator=(const QtPrintProgress&) = delete;

  void open(const std::string& title, std::int32_t maximum, const std::string& printerName) override;
  void advance(std::int32_t n) override;
  void page(std::int32_t sheet) override;
  bool cancelRequested() override;
  void close() override;

  // The open window; null when none.
  TfLptp* window() const { return window_.get(); }

private:
  std::unique_ptr<TfLptp> window_;
};

}  // namespace tolv
