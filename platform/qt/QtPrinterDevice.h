#pragma once
// The system's printers (CUPS) through QPrinter and QPrinterInfo. Names are
// Windows-1252 bytes on the engine's side.
#include <QPrinter>
#include <memory>

#include "platform/PrinterDevice.h"
#include "platform/qt/QtCanvas.h"

namespace tolv {

class QtPrinterDevice : public PrinterDevice {
public:
  // Starts on the system's default printer, when there is one.
  QtPrinterDevice();

  std::vector<std::string> installedPrinters() const override;
  std::string defaultPrinter() const override;
  std::string selectedPrinter() const override;
  bool selectPrinter(const std::string& name) override;

  int paperWidthMm() const override;
  int paperHeightMm() const override;
  int resolutionX() const override { return printer_.resolution(); }
  int resolutionY() const override { return printer_.resolution(); }
  int printableWidth() const override;
  int printableHeight() const override;
  Orientation orientation() const override;
  void setOrientation(Orientation o) override;

  // Measures on an image at the printer's resolution: a painter on the
  // QPrinter itself would start a print job.
  Canvas& measuringCanvas() override;

  // For the print and page set-up dialogs and the print job.
  QPrinter& printer() { return printer_; }

private:
  QPrinter printer_{QPrinter::HighResolution};
  std::unique_ptr<QtCanvas> measuring_;
};

}  // namespace tolv
