/*
 * Stands in for a printer device in print tests: its queries return fixed A4 portrait values, and
 * the printer list, selection and copy settings live in public fields a test sets and reads. A job
 * must start with beginDocument, which clears the sheets of any earlier job. newSheet copies what
 * was drawn on the sheet canvas into sheets and clears the canvas, and endDocument copies the last
 * one, so a finished job has one more sheet than newSheet calls. abortDocument only counts and
 * closes the job, keeping the sheets already finished.
 */
#pragma once
// A printer that keeps what each sheet of its jobs received, measuring and
// drawing with fixed metrics at 230 dpi (10 pixels per millimetre), and fails
// where the test says.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/FixedMetricsCanvas.h"
#include "platform/PrinterDevice.h"

namespace tolv::testing {

class FakeJobPrinter : public PrinterJobDevice {
public:
  static constexpr int kDpi = 230;

  // The proportional choice affects only the sheet canvas; measuring_ is always built from kDpi
  // alone.
  explicit FakeJobPrinter(bool proportional = false) : sheet_(kDpi, proportional) {}

  std::vector<std::string> installedPrinters() const override { return installed; }
  std::string defaultPrinter() const override { return installed.empty() ? "" : installed[0]; }
  std::string selectedPrinter() const override { return selected; }
  // The selection changes only to an installed name; the answer is whether the selection now
  // equals that name.
  bool selectPrinter(const std::string& name) override {
    for (const auto& p : installed)
      if (p == name) selected = name;
    return selected == name;
  }
  int paperWidthMm() const override { return 210; }
  int paperHeightMm() const override {
    // failQueries makes only the paper height throw.
    if (failQueries) throw std::runtime_error("impresora desconectada");
    return paperHeight;
  }
  int resolutionX() const override { return kDpi; }
  int resolutionY() const override { return kDpi; }
  int printableWidth() const override { return 1900; }
  int printableHeight() const override { return 2700; }
  Orientation orientation() const override { return Orientation::Portrait; }
  void setOrientation(Orientation) override {}
  Canvas& measuringCanvas() override { return measuring_; }

  bool canPrint() const override { return hasPrinters(); }
  void setCopies(int n, bool c) override {
    copyCalls.push_back({n, c});
    copyCount = n;
    collate = c;
  }
  int copies() const override { return copyCount; }
  bool collateCopies() const override { return collate; }

  void beginDocument(const std::string& jobName) override {
    if (failBegin) throw std::runtime_error("impresora desconectada");
    jobs.push_back(jobName);
    sheets.clear();
    sheet_.clear();
    open_ = true;
  }
  void newSheet() override {
    // sheets.size() counts finished sheets and the first sheet is open from beginDocument, so the
    // sheet this call would start is sheets.size() + 2; with failOnSheet 2 the first call throws,
    // and 0 never matches.
    if (static_cast<int>(sheets.size()) + 2 == failOnSheet) throw std::runtime_error("cola detenida");
    sheets.push_back(sheet_.drawn());
    sheet_.clear();
    // onSheet runs after the new sheet is open, so a test can act in the middle of a job.
    if (onSheet) onSheet();
  }
  void endDocument() override {
    open_ = false;
    // The last sheet is kept even if nothing was drawn on it.
    sheets.push_back(sheet_.drawn());
    ++ended;
  }
  void abortDocument() noexcept override {
    open_ = false;
    ++aborted;
  }
  bool printing() const override { return open_; }
  Canvas& sheetCanvas() override { return sheet_; }

  // The texts of one finished sheet, in drawing order.
  std::vector<FixedMetricsCanvas::Drawn> texts(std::size_t sheet) const {
    std::vector<FixedMetricsCanvas::Drawn> out;
    // sheets.at throws for a sheet that was not finished; texts of a single space are left out.
    for (const auto& d : sheets.at(sheet))
      if (d.op == FixedMetricsCanvas::Op::Text && d.text != " ") out.push_back(d);
    return out;
  }

  std::vector<std::string> installed{"Laser"};
  std::string selected = "Laser";
  int paperHeight = 297;
  bool failQueries = false;
  std::vector<std::pair<int, bool>> copyCalls;
  int copyCount = 1;
  bool collate = false;
  bool failBegin = false;
  int failOnSheet = 0;  // newSheet throws when it would start this sheet
  std::function<void()> onSheet;
  std::vector<std::string> jobs;
  std::vector<std::vector<FixedMetricsCanvas::Drawn>> sheets;  // of the last job
  int ended = 0;
  int aborted = 0;

private:
  // Measuring and drawing use separate canvases, so measuring never adds to a sheet.
  FixedMetricsCanvas measuring_{kDpi};
  FixedMetricsCanvas sheet_;
  bool open_ = false;
};

}  // namespace tolv::testing
