#include "report/PageControls.h"

#include <gtest/gtest.h>

#include "FakePrinterDevice.h"
#include "common/FormatSettings.h"

namespace tolv {
namespace {

using testing::FakePrinterDevice;

TEST(PageControls, ButtonsFollowThePagePosition) {
  struct Case {
    int current, count;
    bool previous, next;
  };
  const Case cases[] = {{1, 12, false, true}, {2, 12, true, true}, {12, 12, true, false},
                        {1, 1, false, false}, {0, 0, false, false}};
  for (const Case& c : cases) {
    const PageControls controls = ComputePageControls(c.current, c.count, "Arial", 10, nullptr);
    EXPECT_EQ(controls.previousEnabled, c.previous) << c.current << "/" << c.count;
    EXPECT_EQ(controls.nextEnabled, c.next) << c.current << "/" << c.count;
  }
}

TEST(PageControls, StatusBarTexts) {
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
