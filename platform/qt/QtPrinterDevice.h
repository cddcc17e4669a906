#pragma once
// The system's printers (CUPS) through QPrinter and QPrinterInfo. A job is
// painted into a private PDF file with the selected printer's page layout and
// resolution; only when it ends is the file handed to the queue (lp) or moved
// to the chosen PDF file, so an aborted job leaves nothing queued or written
// and a queue that refuses the job says why. Names are Windows-1252 bytes on
// the engine's side.
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>
#include <memory>

#include "common/PendingFile.h"
#include "platform/PrinterDevice.h"
#include "platform/qt/PendingFileDevice.h"
#include "platform/qt/QtCanvas.h"

namespace tolv {

class QtPrinterDevice : public PrinterJobDevice {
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

  // Jobs go to a PDF file from now on instead of a printer.
  void printToPdf(const std::string& fileName);

  bool canPrint() const override;
  bool spools() const override { return !ToFile(); }
  void setCopies(int copies, bool collate) override;
  int copies() const override { return printer_.copyCount(); }
  bool collateCopies() const override { return printer_.collateCopies(); }
  void beginDocument(const std::string& jobName) override;
  void newSheet() override;
  void endDocument() override;
  void abortDocument() noexcept override;
  bool printing() const override { return sheet_ != nullptr; }
  Canvas& sheetCanvas() override { return *sheet_; }

  // For the print and page set-up dialogs and the print job.
  QPrinter& printer() { return printer_; }

private:
  bool ToFile() const { return printer_.outputFormat() == QPrinter::PdfFormat; }
  // Hands the finished file to the selected printer's queue.
  void Spool(const QString& fileName);
  // Ends the painter and puts the whole file in place; throws when any write failed.
  void FinishFile();
  // The printer's complaint in words, for the error dialog.
  [[noreturn]] void Refused(const QString& what, const QString& why) const;

  QPrinter printer_{QPrinter::HighResolution};
  std::unique_ptr<QtCanvas> measuring_;
  std::string jobName_;
  // While a document is open: the queue's file (when printing on a printer),
  // the checked output, the PDF writer on it and the painter on that.
  std::unique_ptr<QTemporaryFile> spoolFile_;
  std::unique_ptr<PendingFile> jobOutput_;
  std::unique_ptr<PendingFileDevice> jobDevice_;
  std::unique_ptr<QPdfWriter> jobWriter_;
  std::unique_ptr<QtCanvas> sheet_;
};

}  // namespace tolv
