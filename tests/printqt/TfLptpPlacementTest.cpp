/*
 * Checks that the print progress window's place is saved to the form placement file when it closes
 * and used again when the next job opens it. The fixture registers a QtPrintProgress and a
 * PlacementFile for the test's scope, so PrintProgressOpen and PrintProgressClose reach both.
 */
#include <gtest/gtest.h>

#include "print/PrintProgress.h"
#include "print/qt/QtPrintProgress.h"
#include "print/qt/fPrintProgress.h"
#include "qt/QtTestApp.h"
#include "settings/SettingsFixture.h"
#include "viewer/settings/PlacementFile.h"

namespace tolv::testing {
namespace {

class TfLptpPlacementTest : public SettingsFixture {
protected:
  TfLptpPlacementTest() { QtTestApp(); }

  QtPrintProgress progress;

private:
  PrintProgressRegistration progressRegistered_{&progress};
  PlacementFile placements_;
  PlacementStoreRegistration placementsRegistered_{&placements_};
};

TEST_F(TfLptpPlacementTest, ClosingSavesWhereTheWindowWasAndTheNextJobOpensThere) {
  PrintProgressOpen("Ventas", 10, "Laser");
  progress.window()->move(123, 45);
  PrintProgressClose();
  const std::string file = ScratchFolder::read(Settings().formPlacementFile);
  // The entry holds top, left, height, width: 45 and 123 come from the move, and 145 and 310 are
  // the window's fixed size.
  EXPECT_NE(file.find("fLptp=45,123,145,310"), std::string::npos) << file;

  PrintProgressOpen("Ventas", 10, "Laser");
  EXPECT_EQ(progress.window()->pos(), QPoint(123, 45));
  PrintProgressClose();
}

}  // namespace
}  // namespace tolv::testing
