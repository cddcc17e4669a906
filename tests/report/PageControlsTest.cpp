/*
 * Checks the three status-bar texts: the page position with thousands grouping, the font name with
 * its size, and the printer. The printer panel is empty when nothing is selected and a fixed
 * notice when none is installed or no device is given.
 */
#include "report/PageControls.h"

#include <gtest/gtest.h>

#include "FakePrinterDevice.h"
#include "common/FormatSettings.h"

namespace tolv {
namespace {

using testing::FakePrinterDevice;

TEST(PageControls, StatusBarTexts) {
  // Formats() is global and changed here, so it is saved and restored at the end of the test.
  const FormatSettings saved = Formats();
  Formats().thousandSeparator = '.';
  FakePrinterDevice printer;
  printer.selected = "Laser";
  PageControls controls = ComputePageControls(1, 1234, "Courier New", 9, &printer);
  EXPECT_EQ(controls.statusPanels[0], "P\xE1gina 1 de 1.234");
  EXPECT_EQ(controls.statusPanels[1], "Courier New (9)");
  EXPECT_EQ(controls.statusPanels[2], "Laser");

  printer.selected.clear();  // installed but none selected
  EXPECT_EQ(ComputePageControls(1, 1, "Arial", 10, &printer).statusPanels[2], "");

  printer.installed.clear();
  const char* none = "No existen Impresoras instaladas";
  EXPECT_EQ(ComputePageControls(1, 1, "Arial", 10, &printer).statusPanels[2], none);
  EXPECT_EQ(ComputePageControls(1, 1, "Arial", 10, nullptr).statusPanels[2], none);
  Formats() = saved;
}

}  // namespace
}  // namespace tolv
