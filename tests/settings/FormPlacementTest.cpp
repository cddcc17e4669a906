/*
 * Drives form placement through the settings. RestoreFormPlacement reads a form's top, left,
 * height and width from the [FormParams] section of the placement file named in Settings(), and
 * SaveFormPlacement writes them there. When nothing is restored, the form can instead be fitted to
 * the screen. FitFormToScreen and CenterFormInWorkArea are also checked alone. The fixture keeps
 * every path in a scratch folder, and store() rewrites the whole placement file, so each case sees
 * only its own value.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SettingsFixture.h"
#include "viewer/settings/FormPlacement.h"

namespace tolv {
namespace {

// The work area is given as left, top, right, bottom: 1024 wide and 738 high, so a 300 by 400 form
// centres at top (738 − 300) / 2 = 219 and left (1024 − 400) / 2 = 312.
const ScreenInfo kWideScreen{1024, 768, Rect{0, 0, 1024, 738}};

class FormPlacementTest : public testing::SettingsFixture {
protected:
  void store(std::string_view value) { tmp.write("prog/TolvRV.caf", "[FormParams]\nfCfgMc=" + std::string(value) + "\n"); }
  FormPlacement form{10, 20, 300, 400, "fCfgMc"};
};

TEST_F(FormPlacementTest, RestoresTheFieldsThatAreNumbers) {
  // A first field of -1 or not a number restores nothing at all, while a later field that is not a
  // number only keeps that one field as it was.
  const struct {
    const char* stored;
    FormPlacement expected;
  } cases[] = {
      {"100,50", {100, 50, 300, 400, "fCfgMc"}},
      {"-1,10,10,10", {10, 20, 300, 400, "fCfgMc"}},
      {"abc,1,2,3", {10, 20, 300, 400, "fCfgMc"}},
      {"0,1,2,3", {0, 1, 2, 3, "fCfgMc"}},
      {"5,x,7,8", {5, 20, 7, 8, "fCfgMc"}},
      {"5,,,7,8", {5, 7, 8, 400, "fCfgMc"}},  // runs of commas count as one
  };
  ASSERT_EQ(Settings().formPlacementFile, tmp.path("prog/TolvRV.caf"));
  for (const auto& c : cases) {
    store(c.stored);
    FormPlacement f = form;
    RestoreFormPlacement(f, kWideScreen, true, false);
    EXPECT_EQ(f, c.expected) << c.stored;
  }
}

TEST_F(FormPlacementTest, FitsOnlyWhenNothingIsRestoredAndAsked) {
  FormPlacement f = form;
  RestoreFormPlacement(f, kWideScreen, true, false);  // no file: nothing changes
  EXPECT_EQ(f, form);
  RestoreFormPlacement(f, kWideScreen, true, true);
  EXPECT_EQ(f, (FormPlacement{219, 312, 300, 400, "fCfgMc"}));

  store("1,2,3,4");
  Settings().savePlacementEnabled = false;
  f = form;
  RestoreFormPlacement(f, kWideScreen, true, false);
  EXPECT_EQ(f.top, form.top);
  // With saving off, the stored 1,2,3,4 is not applied, so only the request to fit moves the form.
  RestoreFormPlacement(f, kWideScreen, false, true);
  EXPECT_EQ(f.top, 219);
}

TEST_F(FormPlacementTest, SavesWhenEnabled) {
  SaveFormPlacement(FormPlacement{5, -7, 480, 640, "fSendMail"});
  FormPlacement f{0, 0, 0, 0, "FSENDMAIL"};
  RestoreFormPlacement(f, kWideScreen, true, false);
  // The name matches regardless of case, and the saved line keeps the order top, left, height,
  // width, negative values included.
  EXPECT_EQ(f, (FormPlacement{5, -7, 480, 640, "FSENDMAIL"}));
  EXPECT_EQ(testing::ScratchFolder::read(Settings().formPlacementFile),
            "[FormParams]\nfSendMail=5,-7,480,640\n");

  Settings().savePlacementEnabled = false;
  SaveFormPlacement(FormPlacement{1, 2, 3, 4, "fSendMail"});
  EXPECT_EQ(testing::ScratchFolder::read(Settings().formPlacementFile),
            "[FormParams]\nfSendMail=5,-7,480,640\n");
}

// A 640-wide screen takes the work area, so Rect{10, 20, 630, 480} gives top 20, left 10, height
// 460 and width 620, or the whole screen when the query failed. At 641 wide the form is centred
// instead: top (450 − 300) / 2 = 75, left (641 − 400) / 2 = 120.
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
  CenterFormInWorkArea(f, ScreenInfo{400, 300, Rect{0, 0, 400, 400}});
  EXPECT_EQ(f.top, -50);  // -101 / 2
  EXPECT_EQ(f.left, -1);  // -3 / 2
}

}  // namespace
}  // namespace tolv
