/*
 * Checks how a form's saved position and size are restored, and how a form is placed on screen
 * when nothing is restored. RestoreFormPlacement asks the registered placement store only when
 * restoring is on, and otherwise falls back to FitFormToScreen. Fitting gives a screen up to 640
 * pixels wide the whole work area and centres the form on wider ones, and centring truncates
 * toward zero.
 */
#include "platform/FormPlacement.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/MemoryPlacementStore.h"

namespace tolv {
namespace {

using testing::MemoryPlacementStore;

const ScreenInfo kWideScreen{1024, 768, Rect{0, 0, 1024, 738}};

TEST(RestoreFormPlacement, AsksTheRegisteredStoreAndFitsOnlyWhenItHasNothing) {
  const FormPlacement form{10, 20, 300, 400, "fLptp"};
  // Centred on the wide screen: top (738 - 300) / 2 = 219 and left (1024 - 400) / 2 = 312, with
  // height and width kept.
  const FormPlacement fitted{219, 312, 300, 400, "fLptp"};
  FormPlacement f = form;
  RestoreFormPlacement(f, kWideScreen, true, true);  // no store registered
  EXPECT_EQ(f, fitted);

  MemoryPlacementStore store;
  f = form;
  // The store exists but holds nothing yet; with the last argument false the form is left exactly
  // as it was rather than fitted.
  RestoreFormPlacement(f, kWideScreen, true, false);
  EXPECT_EQ(f, form);
  SaveFormPlacement(FormPlacement{5, 6, 7, 8, "fLptp"});
  RestoreFormPlacement(f, kWideScreen, true, true);
  EXPECT_EQ(f, (FormPlacement{5, 6, 7, 8, "fLptp"}));

  f = form;
  RestoreFormPlacement(f, kWideScreen, false, true);  // restore off: the store is not asked
  EXPECT_EQ(f, fitted);
  // Only the two restores made while restoring was on reached the store.
  EXPECT_EQ(store.restores, 2);
}

// FormPlacement fields are top, left, height, width, and Rect is left, top, right, bottom, so a
// work area of {10, 20, 630, 480} gives top 20, left 10, height 460, width 620. Wide screens
// centre on the work area's height but the screen's width, or on the screen height when the query
// failed: (768 - 300) / 2 = 234.
TEST(FitFormToScreen, SmallScreensTakeTheWorkArea) {
  const struct {
    ScreenInfo screen;
    int top, left, height, width;
  } cases[] = {
      {{640, 480, Rect{0, 0, 640, 450}}, 0, 0, 450, 640},
      {{640, 480, Rect{10, 20, 630, 480}}, 20, 10, 460, 620},
      {{640, 480, std::nullopt}, 0, 0, 480, 640},         // the query failed
      {{641, 480, Rect{0, 0, 641, 450}}, 75, 120, 300, 400},  // centred instead
      {{1024, 768, Rect{100, 0, 1124, 738}}, 219, 312, 300, 400},  // its offset is not added
      {{1024, 768, std::nullopt}, 234, 312, 300, 400},
  };
  for (const auto& c : cases) {
    FormPlacement f{1, 2, 300, 400, "frv"};
    FitFormToScreen(f, c.screen);
    EXPECT_EQ(f, (FormPlacement{c.top, c.left, c.height, c.width, "frv"})) << c.screen.width;
  }
}

TEST(CenterFormInWorkArea, TruncatesTowardZero) {
  FormPlacement f{0, 0, 501, 403, "frv"};
  // Centring uses the work area's 400 pixels of height, not the screen's 300, and a form larger
  // than the work area gets negative coordinates.
  CenterFormInWorkArea(f, ScreenInfo{400, 300, Rect{0, 0, 400, 400}});
  EXPECT_EQ(f.top, -50);  // -101 / 2
  EXPECT_EQ(f.left, -1);  // -3 / 2
}

}  // namespace
}  // namespace tolv
