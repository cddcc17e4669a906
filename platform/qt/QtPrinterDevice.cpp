/*
 * Drives printing through a QPrinter that holds the chosen printer, page layout, resolution,
 * copies and output target. The job itself is painted through a chain that beginDocument builds: a
 * PendingFile at the target, a PendingFileDevice that checks each write, a QPdfWriter on that
 * device and a QtCanvas as the sheet. When printing to a printer, the target is a temporary spool
 * file. endDocument takes the chain down in reverse, commits the file, then passes the spool file
 * to lp. Failures throw through Refused; abortDocument drops whatever part of the chain exists.
 */
#include "platform/qt/QtPrinterDevice.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QProcess>
#include <QPrinterInfo>

#include <stdexcept>

#include "common/Services.h"
#include "common/qt/Win1252Text.h"
#include "platform/qt/LocalPath.h"

namespace tolv {

QtPrinterDevice::QtPrinterDevice() {
  const QString name = QPrinterInfo::defaultPrinterName();
  if (!name.isEmpty()) printer_.setPrinterName(name);
}

std::vector<std::string> QtPrinterDevice::installedPrinters() const {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames())
    names.push_back(ToWin1252(name));
  return names;
}

std::string QtPrinterDevice::defaultPrinter() const {
  return ToWin1252(QPrinterInfo::defaultPrinterName());
}

std::string QtPrinterDevice::selectedPrinter() const {
  // Printing to a file, or a name the system no longer knows, is no printer.
  const QString name = printer_.printerName();
  if (printer_.outputFormat() != QPrinter::NativeFormat || name.isEmpty() ||
      !QPrinterInfo::availablePrinterNames().contains(name))
    return {};
  return ToWin1252(name);
}

bool QtPrinterDevice::selectPrinter(const std::string& name) {
  // Compared as the engine sees the names, so a name with characters outside
  // the code page still finds its printer.
  for (const QString& candidate : QPrinterInfo::availablePrinterNames()) {
    // Each system name is converted to the engine's bytes before comparing. The first match wins,
    // and false leaves the selection as it was.
    if (ToWin1252(candidate) != name) continue;
    printer_.setPrinterName(candidate);
    return true;
  }
  return false;
}

int QtPrinterDevice::paperWidthMm() const {
  // The full paper in millimetres, rounded, margins included: A4 in portrait gives 210 by 297.
  return qRound(printer_.pageLayout().fullRect(QPageLayout::Millimeter).width());
}

int QtPrinterDevice::paperHeightMm() const {
  return qRound(printer_.pageLayout().fullRect(QPageLayout::Millimeter).height());
}

int QtPrinterDevice::printableWidth() const {
  // The paintable area inside the margins, in device pixels at the printer's resolution.
  return printer_.pageLayout().paintRectPixels(printer_.resolution()).width();
}

int QtPrinterDevice::printableHeight() const {
  return printer_.pageLayout().paintRectPixels(printer_.resolution()).height();
}

Orientation QtPrinterDevice::orientation() const {
  return printer_.pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                       : Orientation::Portrait;
}

void QtPrinterDevice::setOrientation(Orientation o) {
  printer_.setPageOrientation(o == Orientation::Landscape ? QPageLayout::Landscape
                                                          : QPageLayout::Portrait);
}

Canvas& QtPrinterDevice::measuringCanvas() {
  const int dpi = printer_.resolution();
  // Another printer may have another resolution; the font carries over.
  if (!measuring_ || measuring_->dpiX() != dpi || measuring_->dpiY() != dpi) {
    const FontSpec font = measuring_ ? measuring_->font() : FontSpec{};
    measuring_ = std::make_unique<QtCanvas>(dpi, dpi);
    measuring_->setFont(font);
  }
  return *measuring_;
}

void QtPrinterDevice::printToPdf(const std::string& fileName) {
  printer_.setOutputFormat(QPrinter::PdfFormat);
  printer_.setOutputFileName(FromLocalPath(fileName));
}

bool QtPrinterDevice::canPrint() const {
  // A PDF target needs a file name; a printer target needs at least one installed printer.
  if (ToFile()) return !printer_.outputFileName().isEmpty();
  return hasPrinters();
}

void QtPrinterDevice::setCopies(int copies, bool collate) {
  printer_.setCopyCount(copies);
  printer_.setCollateCopies(collate);
}

void QtPrinterDevice::Refused(const QString& what, const QString& why) const {
  const QString target = ToFile() ? printer_.outputFileName() : printer_.printerName();
  // The message is what, then the printer name or file name, then ": " and the reason when there
  // is one, converted to the engine's bytes.
  throw std::runtime_error(ToWin1252(what + target + (why.isEmpty() ? QString() : ": " + why)));
}

void QtPrinterDevice::beginDocument(const std::string& jobName) {
  // Any unfinished earlier job is dropped first, so its files and writer never mix with this one.
  abortDocument();
  jobName_ = jobName;
  QString target = printer_.outputFileName();
  if (!ToFile()) {
    // The queue's copy stays private to the user until lp has read it.
    spoolFile_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/tolv-job-XXXXXX.pdf");
    // open creates a file under a unique name. Closing it frees the handle but keeps the name
    // reserved until spoolFile_ is destroyed, and the PendingFile then writes to that path.
    if (!spoolFile_->open()) {
      const QString why = spoolFile_->errorString();
      spoolFile_.reset();
      Refused("No se puede imprimir en ", why);
    }
    spoolFile_->close();
    target = spoolFile_->fileName();
  }
  jobOutput_ = std::make_unique<PendingFile>(LocalPath(target));
  if (!jobOutput_->ok()) {
    const QString why = FromWin1252(jobOutput_->error());
    abortDocument();
    Refused("No se puede imprimir en ", why);
  }
  jobDevice_ = std::make_unique<PendingFileDevice>(*jobOutput_);
  // The writer writes only through the checking device, so any write error it ignores is still
  // recorded there.
  jobWriter_ = std::make_unique<QPdfWriter>(jobDevice_.get());
  jobWriter_->setResolution(printer_.resolution());
  jobWriter_->setPageLayout(printer_.pageLayout());
  jobWriter_->setTitle(FromWin1252(jobName));
  jobWriter_->setCreator("tolvrv");
  // Building the canvas begins a painter on the writer, which starts writing the PDF. That is why
  // the check for an inactive painter or a failed write comes right after.
  sheet_ = std::make_unique<QtCanvas>(*jobWriter_);
  if (!jobWriter_->paintingActive() || jobDevice_->failed()) {
    const QString why = FromWin1252(jobDevice_->error());
    abortDocument();
    Refused("No se puede imprimir en ", why);
  }
}

void QtPrinterDevice::newSheet() {
  // newPage can fail, or a write behind it can fail unseen; either case throws.
  if (!jobWriter_->newPage() || jobDevice_->failed())
    Refused("Fallo al empezar una hoja en ", FromWin1252(jobDevice_->error()));
}

void QtPrinterDevice::FinishFile() {
  // Ending the painter writes the rest of the file.
  sheet_.reset();
  jobWriter_.reset();
  jobDevice_.reset();
  // Moved into a local so jobOutput_ is already empty when Refused throws. The local then destroys
  // the uncommitted output on the way out.
  const std::unique_ptr<PendingFile> output = std::move(jobOutput_);
  if (!output->ok() || !output->commit(true))
    Refused("No se pudo terminar el trabajo en ", FromWin1252(output->error()));
}

void QtPrinterDevice::endDocument() {
  // Whatever follows, nothing stays open.
  const std::unique_ptr<QTemporaryFile> spool = std::move(spoolFile_);
  try {
    FinishFile();
  } catch (...) {
    abortDocument();
    throw;
  }
  // Only a printer job has a spool file; a PDF job is finished once its file is committed.
  if (spool) Spool(spool->fileName());
}

void QtPrinterDevice::Spool(const QString& fileName) {
  // lp receives the destination queue and the job title.
  QStringList args{"-d", printer_.printerName(), "-t", FromWin1252(jobName_)};
  // One copy keeps whatever the queue itself is set to.
  if (printer_.copyCount() > 1) {
    args << "-n" << QString::number(printer_.copyCount()) << "-o"
         << (printer_.collateCopies() ? "collate=true" : "collate=false");
  }
  // What the print dialog chose beyond the paper travels as queue options.
  switch (printer_.duplex()) {
    case QPrinter::DuplexLongSide: args << "-o" << "sides=two-sided-long-edge"; break;
    case QPrinter::DuplexShortSide: args << "-o" << "sides=two-sided-short-edge"; break;
    case QPrinter::DuplexAuto:
      // Automatic duplex follows the orientation: landscape binds on the short edge, portrait on
      // the long edge.
      args << "-o"
           << (orientation() == Orientation::Landscape ? "sides=two-sided-short-edge"
                                                       : "sides=two-sided-long-edge");
      break;
    case QPrinter::DuplexNone: break;
  }
  if (printer_.colorMode() == QPrinter::GrayScale) args << "-o" << "print-color-mode=monochrome";
  args << "--" << fileName;
  QProcess lp;
  lp.start("lp", args);
  if (!lp.waitForStarted()) Refused("No se puede enviar el trabajo a ", lp.errorString());
  // A slow spooler must not freeze the windows.
  while (!lp.waitForFinished(50) && lp.state() != QProcess::NotRunning) PumpMessagesNow();
  // Covers lp crashing or being killed; the exit code is checked only after a normal exit.
  if (lp.exitStatus() != QProcess::NormalExit) Refused("No se puede enviar el trabajo a ", lp.errorString());
  if (lp.exitCode() != 0)
    Refused("La cola no acepta el trabajo en ", QString::fromLocal8Bit(lp.readAllStandardError()).trimmed());
}

void QtPrinterDevice::abortDocument() noexcept {
  // The resets are wrapped so that a throwing destructor cannot break the noexcept promise.
  try {
    sheet_.reset();
    jobWriter_.reset();
    jobDevice_.reset();
    jobOutput_.reset();  // removes the unfinished file
    spoolFile_.reset();
  } catch (...) {
  }
}

}  // namespace tolv
