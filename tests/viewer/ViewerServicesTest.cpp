#include "viewer/qt/ViewerServices.h"

#include <gtest/gtest.h>

#include "common/qt/Genexcep.h"
#include "qt/QtTestApp.h"
#include "viewer/settings/AppSettings.h"

namespace tolv {
namespace {

class ViewerServicesTest : public ::testing::Test {
protected:
  void SetUp() override { testing::QtTestApp(); }
  void TearDown() override { Settings() = saved_; }

private:
  ViewerServices services_;
  ServicesRegistration registered_{&services_};
  AppSettings saved_ = Settings();
};

// The title and provider change after start-up, so the windows must see the
// settings as they are when asked, not as they were when registered.
TEST_F(ViewerServicesTest, WindowsSeeTheSettingsAsTheyAreNow) {
  for (const char* title : {"Zuzed de Informes Vivi", "Visor de Listados \xC1gil"}) {
    Settings().applicationTitle = title;
    Settings().errorSoundFile = std::string("/sonidos/") + title + ".wav";
    Settings().providerId = static_cast<int>(std::string(title).size());
    Settings().programPath = std::string("/opt/") + title + "/tolvrv";
    const ProgramFacts facts = Services().programFacts();
    EXPECT_EQ(facts.applicationTitle, Settings().applicationTitle);
    EXPECT_EQ(facts.errorSoundFile, Settings().errorSoundFile);
    EXPECT_EQ(facts.providerId, Settings().providerId);
    EXPECT_EQ(facts.programPath, Settings().programPath);

    TVexcepcion dialog;
    dialog.setUp("Fallo", "");
    EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(title));
  }
}

}  // namespace
}  // namespace tolv
