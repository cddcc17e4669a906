#include "platform/qt/QtPrinterDevice.h"

#include <QPageLayout>
#include <QPrinterInfo>

#include "platform/qt/Win1252Text.h"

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
    if (ToWin1252(candidate) != name) continue;
    printer_.setPrinterName(candidate);
    return true;
  }
  return false;
}

int QtPrinterDevice::paperWidthMm() const {
  return qRound(printer_.pageLayout().fullRect(QPageLayout::Millimeter).width());
}

int QtPrinterDevice::paperHeightMm() const {
  return qRound(printer_.pageLayout().fullRect(QPageLayout::Millimeter).height());
}

int QtPrinterDevice::printableWidth() const {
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

}  // namespace tolv
