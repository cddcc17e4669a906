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

// A printer that also runs print jobs on the selected printer (or the file it
// was pointed at): one document at a time. Coordinates on the sheet canvas are
// device pixels from the top left of the printable area.
class PrinterJobDevice : public PrinterDevice {
public:
  // False when there is nothing to print on: no printer and no output file.
  virtual bool canPrint() const = 0;
  // Documents go to a print queue (not straight into a file).
  virtual bool spools() const { return true; }

  // Copies of every document from now on, collated or not.
  virtual void setCopies(int copies, bool collate) = 0;
  virtual int copies() const = 0;
  virtual bool collateCopies() const = 0;

  // Starts a document under the job name, on its first sheet. Throws
  // std::runtime_error, with the system's text, when the printer refuses.
  virtual void beginDocument(const std::string& jobName) = 0;
  // Ends the current sheet and starts the next; throws like beginDocument.
  virtual void newSheet() = 0;
  // Hands the document to the printer; throws like beginDocument. Afterwards
  // nothing is open, whatever happened.
  virtual void endDocument() = 0;
  // Drops the document so nothing of it is printed; never throws.
  virtual void abortDocument() noexcept = 0;
  // A document is open (begun, neither ended nor aborted).
  virtual bool printing() const = 0;
  // The canvas of the current sheet; only while printing.
  virtual Canvas& sheetCanvas() = 0;
};

}  // namespace tolv
