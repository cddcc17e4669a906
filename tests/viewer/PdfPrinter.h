#pragma once
// The system's printer code, writing its jobs into a PDF file, as if one
// printer were installed.
#include <QPageSize>
#include <string>
#include <vector>

#include "platform/qt/QtPrinterDevice.h"

namespace tolv::testing {

class PdfPrinter : public QtPrinterDevice {
public:
  explicit PdfPrinter(const std::string& pdf) {
    printer().setPageSize(QPageSize(QPageSize::A4));
    printToPdf(pdf);
  }
  std::vector<std::string> installedPrinters() const override { return {kName}; }
  std::string defaultPrinter() const override { return kName; }
  std::string selectedPrinter() const override { return kName; }
  bool selectPrinter(const std::string& name) override { return name == kName; }

private:
  static constexpr const char* kName = "PDF de prueba";
};

}  // namespace tolv::testing
