#pragma once
// The printers of the system and the selected one, as the engine sees them.
// Sizes on paper are millimetres; sizes on the device are device pixels.
#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace tolv {

enum class Orientation { Portrait, Landscape };

class PrinterDevice {
public:
  virtual ~PrinterDevice() = default;

  virtual std::vector<std::string> installedPrinters() const = 0;
  virtual std::string defaultPrinter() const = 0;
  // Empty when none is selected.
  virtual std::string selectedPrinter() const = 0;
  // False when no printer of that name is installed; the selection stays.
  virtual bool selectPrinter(const std::string& name) = 0;

  // Paper size of the selected printer in millimetres (HORZSIZE, VERTSIZE).
  virtual int paperWidthMm() const = 0;
  virtual int paperHeightMm() const = 0;
  // Printer dots per inch.
  virtual int resolutionX() const = 0;
  virtual int resolutionY() const = 0;
  // The printable area in device pixels.
  virtual int printableWidth() const = 0;
  virtual int printableHeight() const = 0;
  virtual Orientation orientation() const = 0;
  virtual void setOrientation(Orientation o) = 0;

  // A canvas that measures text as the printer prints it (no page is begun).
  virtual Canvas& measuringCanvas() = 0;

  bool hasPrinters() const { return !installedPrinters().empty(); }
};

}  // namespace tolv
