/*
 * Checks QtPrinterDevice on whatever printers the machine has, so each expectation must hold with
 * no printers as well as with several.
 */
#include "platform/qt/QtPrinterDevice.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "QtTestApp.h"
#include "report/PageGeometry.h"

namespace tolv {
namespace {

// Whatever printers the machine has (often none), the answers hold together.
TEST(QtPrinterDevice, AnswersConsistentlyWithOrWithoutPrinters) {
  testing::QtTestApp();
  QtPrinterDevice device;
  const auto installed = device.installedPrinters();
  const std::string selected = device.selectedPrinter();
  if (installed.empty()) {
    EXPECT_EQ(selected, "");
  }
  if (!selected.empty()) {
    EXPECT_NE(std::find(installed.begin(), installed.end(), selected), installed.end());
  }

  // A failed selection must leave the earlier choice in place.
  EXPECT_FALSE(device.selectPrinter("No existe esta impresora \x01"));
  EXPECT_EQ(device.selectedPrinter(), selected);

  EXPECT_GT(device.paperWidthMm(), 0);
  EXPECT_GT(device.paperHeightMm(), 0);
  EXPECT_GT(device.resolutionX(), 0);
  EXPECT_GT(device.printableWidth(), 0);
  // The printable height in dots is at most the paper height in millimetres converted at the
  // vertical resolution, plus one for rounding.
  EXPECT_LE(device.printableHeight(),
            device.paperHeightMm() * device.resolutionY() / 25.4 + 1);

  Canvas& measuring = device.measuringCanvas();
  EXPECT_EQ(measuring.dpiY(), device.resolutionY());
  const auto capacity = PrinterPageCapacity(device, 25, 20, {"Arial", 10, kPlain, kBlack});
  // A capacity is expected whether or not a printer is installed.
  ASSERT_TRUE(capacity.has_value());
  EXPECT_GT(capacity->charsPerLine, 0);
  EXPECT_GT(capacity->linesPerPage, 0);
}

// Landscape must make the paper wider than tall, and portrait the reverse.
TEST(QtPrinterDevice, OrientationTurnsThePaper) {
  testing::QtTestApp();
  QtPrinterDevice device;
  device.setOrientation(Orientation::Landscape);
  EXPECT_EQ(device.orientation(), Orientation::Landscape);
  EXPECT_GT(device.paperWidthMm(), device.paperHeightMm());
  device.setOrientation(Orientation::Portrait);
  EXPECT_EQ(device.orientation(), Orientation::Portrait);
  EXPECT_LT(device.paperWidthMm(), device.paperHeightMm());
}

}  // namespace
}  // namespace tolv
