/*
 * Runs the placement cases with a PlacementFile registered as the program's placement store, so
 * RestoreFormPlacement and SaveFormPlacement reach the placement file through that store. Each
 * fixture owns its own file object and registration. store() rewrites the whole placement file
 * before a case reads it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SettingsFixture.h"
#include "platform/FormPlacement.h"
#include "viewer/settings/PlacementFile.h"

namespace tolv {
namespace {

const ScreenInfo kWideScreen{1024, 768, Rect{0, 0, 1024, 738}};

class PlacementFileTest : public testing::SettingsFixture {
protected:
  void store(std::string_view value) { tmp.write("prog/TolvRV.caf", "[FormParams]\nfCfgMc=" + std::string(value) + "\n"); }
  FormPlacement form{10, 20, 300, 400, "fCfgMc"};

private:
  // Declared before the registration because members are built in order and torn down in reverse,
  // so the registration never points at a file object that is not yet built or already gone.
  PlacementFile file_;
  PlacementStoreRegistration registered_{&file_};
};

TEST_F(PlacementFileTest, RestoresTheFieldsThatAreNumbers) {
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
  // Confirms that store() writes where the registered file reads, so an unchanged form means
  // rejected fields rather than an unread file.
  ASSERT_EQ(Settings().formPlacementFile, tmp.path("prog/TolvRV.caf"));
  for (const auto& c : cases) {
    store(c.stored);
    FormPlacement f = form;
    RestoreFormPlacement(f, kWideScreen, true, false);
    EXPECT_EQ(f, c.expected) << c.stored;
  }
}

TEST_F(PlacementFileTest, FitsOnlyWhenNothingIsRestoredAndAsked) {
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
  // Fitting still happens here with saving off, since the last argument asks for it.
  RestoreFormPlacement(f, kWideScreen, false, true);
  EXPECT_EQ(f.top, 219);
}

TEST_F(PlacementFileTest, SavesWhenEnabled) {
  SaveFormPlacement(FormPlacement{5, -7, 480, 640, "fSendMail"});
  FormPlacement f{0, 0, 0, 0, "FSENDMAIL"};
  RestoreFormPlacement(f, kWideScreen, true, false);
  EXPECT_EQ(f, (FormPlacement{5, -7, 480, 640, "FSENDMAIL"}));
  EXPECT_EQ(testing::ScratchFolder::read(Settings().formPlacementFile),
            "[FormParams]\nfSendMail=5,-7,480,640\n");

  Settings().savePlacementEnabled = false;
  SaveFormPlacement(FormPlacement{1, 2, 3, 4, "fSendMail"});
  EXPECT_EQ(testing::ScratchFolder::read(Settings().formPlacementFile),
            "[FormParams]\nfSendMail=5,-7,480,640\n");
}

}  // namespace
}  // namespace tolv
