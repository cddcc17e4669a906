/*
 * Stands in for PrinterDevice in tests. The test sets the public fields installed, selected,
 * paperMm and printablePx, and the overrides read them back; the resolution comes from the
 * constructor's dpi. Setting failQueries makes the paper and printable-area getters throw, which
 * exercises the callers' fallbacks.
 */
#pragma once
// A printer as the test describes it, measuring text with fixed metrics at its
// own resolution.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/FixedMetricsCanvas.h"
#include "platform/PrinterDevice.h"

namespace tolv::testing {

class FakePrinterDevice : public PrinterDevice {
public:
  explicit FakePrinterDevice(int dpi = 600) : dpi_(dpi), canvas_(dpi) {}

  std::vector<std::string> installedPrinters() const override { return installed; }
  // The first installed printer counts as the default; with none installed the default is an empty
  // name.
  std::string defaultPrinter() const override { return installed.empty() ? "" : installed[0]; }
  std::string selectedPrinter() const override { return selected; }
  // Only a name in the installed list can be selected; an unknown name leaves the selection
  // unchanged and returns false.
  bool selectPrinter(const std::string& name) override {
    for (const auto& p : installed) {
      if (p != name) continue;
      selected = name;
      return true;
    }
    return false;
  }
  int paperWidthMm() const override { return Check(paperMm[0]); }
  int paperHeightMm() const override { return Check(paperMm[1]); }
  int resolutionX() const override { return dpi_; }
  int resolutionY() const override { return dpi_; }
  int printableWidth() const override { return Check(printablePx[0]); }
  int printableHeight() const override { return Check(printablePx[1]); }
  Orientation orientation() const override { return orientation_; }
  void setOrientation(Orientation o) override { orientation_ = o; }
  Canvas& measuringCanvas() override { return canvas_; }

  std::vector<std::string> installed{"Laser"};
  std::string selected = "Laser";
  int paperMm[2] = {210, 297};
  int printablePx[2] = {4800, 6600};  // 8 x 11 inches at 600 dpi
  bool failQueries = false;

private:
  // Only the four paper and printable-area getters go through Check; resolution, names and
  // orientation still answer while failQueries is set.
  int Check(int v) const {
    if (failQueries) throw std::runtime_error("printer gone");
    return v;
  }

  int dpi_;
  FixedMetricsCanvas canvas_;
  Orientation orientation_ = Orientation::Portrait;
};

}  // namespace tolv::testing
