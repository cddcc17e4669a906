/*
 * Tests the about box in two forms: the built-in Tfsabout dialog, and the route through ShowAbout
 * and ShowExternalAbout that prefers an about library found beside the program. ProgramIn points
 * the counting services' program path into a folder, and that folder decides what is found: the
 * stub with the entry point, the stub without it, or nothing. ShowAboutShowedBox registers a modal
 * hook and flushes pending events, so a box opened after ShowAbout returns still counts.
 */
#include "common/qt/fSimpleAcercaDe.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <string>

#include "CountingQtServices.h"
#include "QtTestApp.h"
#include "about/AboutLibraryStub.h"
#include "common/qt/Deri0002Interface.h"
#include "common/qt/Win1252Text.h"

namespace tolv {
namespace {

namespace fs = std::filesystem;

// Keeps a stand-in library loaded for the test's scope, so what it recorded
// outlives the viewer's own load and unload.
class HeldLibrary {
public:
  // RTLD_NOW resolves every symbol at open time and RTLD_LOCAL keeps them out of the global
  // namespace. A failed open leaves handle_ null, which both lastCall and the destructor check.
  explicit HeldLibrary(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
  ~HeldLibrary() {
    if (handle_) dlclose(handle_);
  }
  HeldLibrary(const HeldLibrary&) = delete;
  HeldLibrary& operator=(const HeldLibrary&) = delete;

  testing::AboutCall* lastCall() const {
    using Getter = testing::AboutCall* (*)();
    // Reads the stub's single static record through its exported getter; the result is null only
    // when the library failed to open.
    return handle_ ? reinterpret_cast<Getter>(dlsym(handle_, "about_last_call"))() : nullptr;
  }

private:
  void* handle_;
};

// A length-prefixed string: byte 0 holds the length and the characters follow without a
// terminator, so a length byte of 0 gives an empty string.
std::string ShortStringText(const unsigned char* s) {
  return std::string(reinterpret_cast<const char*>(s) + 1, s[0]);
}

class AboutTest : public ::testing::Test {
protected:
  void SetUp() override { testing::QtTestApp(); }
  // The program as if it lived in folder.
  void ProgramIn(const fs::path& folder) {
    // The file name is appended so that folder becomes the program's directory, where the about
    // library is looked for.
    services.facts.programPath = (folder / "tolvrv").string();
  }

  // Whether ShowAbout opened the built-in box; pending timers run before the answer.
  static bool ShowAboutShowedBox(QWidget* main) {
    bool shown = false;
    testing::WhenModal<Tfsabout>([&](Tfsabout&) { shown = true; });
    ShowAbout(main);
    QCoreApplication::processEvents();
    return shown;
  }

  testing::CountingQtServices services;
};

TEST_F(AboutTest, BuiltInBoxShowsTitleVersionAndNotice) {
  services.facts.applicationTitle = "Visor de Listados \xC1gil";
  Tfsabout box;
  EXPECT_EQ(box.windowTitle(), "Acerca de ...");
  EXPECT_EQ(box.size(), QSize(368, 115));
  EXPECT_EQ(box.findChild<QLabel*>("lappTitle")->text(),
            QString::fromUtf8("Visor de Listados \u00c1gil " TOLV_VERSION));
  EXPECT_TRUE(box.findChild<QLabel*>("lmarca")->text().contains(
      QString::number(QDate::currentDate().year())));
  auto& web = *box.findChild<QLabel*>("lweb");
  EXPECT_FALSE(web.text().isEmpty());
  EXPECT_TRUE(web.font().underline());
  EXPECT_EQ(web.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_FALSE(box.findChild<QLabel*>("imageVivi")->pixmap().isNull());
  auto& salir = *box.findChild<QPushButton*>("btnSalir");
  EXPECT_EQ(salir.text(), "&Salir");
  box.show();
  salir.click();
  EXPECT_FALSE(box.isVisible());
}

TEST_F(AboutTest, WithoutTheLibraryTheBuiltInBoxShows) {
  // Two levels above the stub is a folder where no about library is found, so ShowExternalAbout
  // reports false and ShowAbout falls back to the built-in box.
  ProgramIn(fs::path(ABOUT_STUB_WITH).parent_path().parent_path());
  EXPECT_FALSE(ShowExternalAbout(nullptr, 0, -1, {}));
  EXPECT_TRUE(ShowAboutShowedBox(nullptr));
}

TEST_F(AboutTest, TheLibraryBesideTheProgramShowsItsBoxInstead) {
  const HeldLibrary library(ABOUT_STUB_WITH);
  testing::AboutCall* call = library.lastCall();
  ASSERT_NE(call, nullptr);
  // The stub's counter persists while the library stays held, so the check compares against the
  // count at the start rather than against zero.
  const int before = call->calls;
  ProgramIn(fs::path(ABOUT_STUB_WITH).parent_path());
  services.facts.providerId = 7;
  services.facts.applicationTitle = "Zuzed de Informes Vivi";
  QWidget main;

  EXPECT_FALSE(ShowAboutShowedBox(&main));
  EXPECT_EQ(call->calls, before + 1);
  // The parent is passed as the native window id of the given widget, and as 0 for a null parent,
  // as checked at the end of this test.
  EXPECT_EQ(call->parentWindow, static_cast<std::uintptr_t>(main.winId()));
  EXPECT_NE(call->icon, 0u);
  EXPECT_EQ(call->providerId, 7);
  EXPECT_EQ(call->mode, -1);
  EXPECT_EQ(ShortStringText(call->title), "Zuzed de Informes Vivi");
  EXPECT_EQ(ShortStringText(call->extra), "");

  // A short string holds 255 characters at most.
  services.facts.applicationTitle = std::string(300, 'T');
  EXPECT_TRUE(ShowExternalAbout(nullptr, 1, 2, "extra"));
  // An over-long title is cut to its first 255 characters rather than rejected.
  EXPECT_EQ(ShortStringText(call->title), std::string(255, 'T'));
  EXPECT_EQ(ShortStringText(call->extra), "extra");
  EXPECT_EQ(call->parentWindow, 0u);
}

TEST_F(AboutTest, ALibraryWithoutTheEntryPointShowsNothing) {
  ProgramIn(fs::path(ABOUT_STUB_WITHOUT).parent_path());
  // Finding a library counts as handled even when the entry point is missing: ShowExternalAbout
  // returns true and ShowAbout opens no built-in box.
  EXPECT_TRUE(ShowExternalAbout(nullptr, 0, -1, {}));
  EXPECT_FALSE(ShowAboutShowedBox(nullptr));
}

}  // namespace
}  // namespace tolv
