/*
 * Tests the TSps progress window as the free Progress* functions drive it: the layout of each mode
 * against LayOutProgress, refusing a second open, the cancel latch, the percentage bar, message
 * pumping and the time-left estimate. DrivenClock gives the tests control of time, and
 * CountingQtServices holds the open window and counts pumps. TearDown closes any window left open
 * so the next test can open one.
 */
#include "common/qt/Fsplash.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "CountingQtServices.h"
#include "QtTestApp.h"
#include "common/DateTime.h"
#include "common/ProgressLayout.h"
#include "common/qt/ShellAnimation.h"
#include "common/qt/Win1252Text.h"
#include "support/DrivenClock.h"

namespace tolv {
namespace {

// Turns a layout rectangle (left, top, width, height) into a QRect so geometries can be compared.
QRect Rect(const ControlRect& r) { return QRect(r.left, r.top, r.width, r.height); }

class FsplashTest : public ::testing::Test {
protected:
  void SetUp() override { testing::QtTestApp(); }
  void TearDown() override { ProgressClose(); }

  TSps& window() { return *services.progressWindow(); }
  template <typename T>
  T& child(const char* name) {
    // Children are found by object name, so the names here must match the ones the window gives
    // its widgets.
    T* found = window().findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }

  testing::DrivenClock clock;
  testing::CountingQtServices services;
};

TEST_F(FsplashTest, LaysOutEveryModeForSquareAndWideClips) {
  // Animation 0 plays nothing and 5 plays a clip; every mode from 0 to 3 is opened with each.
  for (std::uint8_t animation : {0, 5}) {
    for (int mode = 0; mode <= 3; ++mode) {
      SCOPED_TRACE(::testing::Message() << "mode " << mode << " animation " << int(animation));
      const auto named = static_cast<ProgressMode>(mode);
      ASSERT_TRUE(ProgressOpen(named, animation, 100, "Titulo", "texto"));
      const ProgressLayout expected = LayOutProgress(named, animation);
      EXPECT_EQ(window().size(), QSize(expected.formWidth, expected.formHeight));
      EXPECT_EQ(child<QWidget>("Animate1").geometry(), Rect(expected.animation));
      EXPECT_EQ(child<QLabel>("LTitulo").geometry(), Rect(expected.title));
      EXPECT_EQ(child<QLabel>("Ltexto").geometry(), Rect(expected.text));
      EXPECT_EQ(child<QProgressBar>("Progreso").geometry(), Rect(expected.bar));
      EXPECT_EQ(child<QPushButton>("btnCancelar").geometry(), Rect(expected.cancel));
      EXPECT_EQ(child<QLabel>("Ltime").geometry(), Rect(expected.time));
      // Mode 0 shows only texts, 1 adds the bar, 2 adds Cancel and 3 adds the time left;
      // isVisibleTo judges each widget within the window.
      EXPECT_EQ(child<QProgressBar>("Progreso").isVisibleTo(&window()), mode != 0);
      EXPECT_EQ(child<QPushButton>("btnCancelar").isVisibleTo(&window()), mode > 1);
      EXPECT_EQ(child<QLabel>("Ltime").isVisibleTo(&window()), mode == 3);
      EXPECT_EQ(child<ShellAnimation>("Animate1").playing(), animation != 0);
      // Without Cancel the user waits: the busy cursor shows.
      EXPECT_EQ(Services().screenCursor(), mode > 1 ? CursorShape::Arrow : CursorShape::Busy);
      ProgressClose();
      EXPECT_EQ(services.progressWindow(), nullptr);
      // The busy cursor is taken and given back in balance, so closing leaves the depth at 0 and
      // the arrow cursor showing.
      EXPECT_EQ(CursorDepth(), 0u);
      EXPECT_EQ(Services().screenCursor(), CursorShape::Arrow);
    }
  }
}

TEST_F(FsplashTest, SecondOpenIsRefusedAndKeepsTheFirstWindow) {
  // A 40-character title is shown whole; the 41-character one below is cut to 40 and followed by "
  // ...".
  ASSERT_TRUE(ProgressOpen(ProgressMode::BarCancelAndTimeLeft, 5, 10, std::string(40, 'a'), "uno"));
  EXPECT_EQ(child<QLabel>("LTitulo").text(), QString(40, 'a'));
  ProgressAdvance(3);
  // The refused open changes nothing: the text stays "uno" and the bar keeps 3 of 10, which is 30.
  EXPECT_FALSE(ProgressOpen(ProgressMode::Bar, 0, 99, "Otro", "dos"));
  EXPECT_EQ(child<QLabel>("Ltexto").text(), "uno");
  EXPECT_EQ(child<QProgressBar>("Progreso").value(), 30);
  ProgressClose();
  ASSERT_TRUE(ProgressOpen(ProgressMode::Texts, 0, 0, std::string(41, 'b'), ""));
  EXPECT_EQ(child<QLabel>("LTitulo").text(), QString(40, 'b') + " ...");
}

TEST_F(FsplashTest, CancelIsKeptUntilTheWindowCloses) {
  ASSERT_TRUE(ProgressOpen(ProgressMode::BarAndCancel, 5, 100, "Recuperando Informe ...", ""));
  EXPECT_FALSE(ProgressCancelled());
  auto& cancel = child<QPushButton>("btnCancelar");
  cancel.click();
  EXPECT_TRUE(ProgressCancelled());
  EXPECT_FALSE(cancel.isEnabled());
  EXPECT_EQ(child<QLabel>("LTitulo").text(), "Cancelando ...");
  // The cancelling colour here is 128,0,0.
  EXPECT_EQ(child<QLabel>("LTitulo").palette().color(QPalette::WindowText), QColor(128, 0, 0));
  // Calling the click handler again keeps the request set; only ProgressClose clears it.
  window().BtnCancelarClick();
  EXPECT_TRUE(ProgressCancelled());
  ProgressClose();
  EXPECT_FALSE(ProgressCancelled());
  ProgressStep();
  ProgressClose();
}

TEST_F(FsplashTest, BarMovesByWholePercentAndReachesFullOnlyAtTheTotal) {
  ASSERT_TRUE(ProgressOpen(ProgressMode::Bar, 5, 10, "t", ""));
  auto& bar = child<QProgressBar>("Progreso");
  // 9 of 10 gives 90; 11 of 10 goes past the total, so the bar stays at 90, while exactly 10 of 10
  // gives 100.
  ProgressAdvance(9);
  EXPECT_EQ(bar.value(), 90);
  ProgressAdvance(2);  // past the total
  EXPECT_EQ(bar.value(), 90);
  ProgressClose();

  ASSERT_TRUE(ProgressOpen(ProgressMode::Bar, 5, 10, "t", ""));
  ProgressAdvance(10);
  EXPECT_EQ(child<QProgressBar>("Progreso").value(), 100);
}

TEST_F(FsplashTest, NoTotalNeitherMovesTheBarNorPumps) {
  // With a total of 0 the bar stays at 0 and steps never pump, even after the clock moves 100 ms
  // per step. With a total of 1000, one step after 100 ms pumps once.
  ASSERT_TRUE(ProgressOpen(ProgressMode::BarAndCancel, 5, 0, "Cargando Archivo ...", "/tmp/a.txt"));
  const int pumps = services.pumps;
  for (int i = 0; i < 5; ++i) {
    clock.advance(100);
    ProgressStep();
  }
  EXPECT_EQ(child<QProgressBar>("Progreso").value(), 0);
  EXPECT_EQ(services.pumps, pumps);

  ProgressClose();
  ASSERT_TRUE(ProgressOpen(ProgressMode::BarAndCancel, 5, 1000, "t", ""));
  clock.advance(100);
  ProgressStep();
  EXPECT_EQ(services.pumps, pumps + 1);
}

TEST_F(FsplashTest, TimeLeftFollowsTheClockInModeThreeOnly) {
  // Trace: at 0.4 s there is no estimate yet. At 5 s with 25 done, 5 × 75 / 25 = 15 s remain. At
  // 3,705 s with 50 done, 3,705 × 50 / 50 = 3,705 s remain. At 100 the label is left as it was.
  ASSERT_TRUE(ProgressOpen(ProgressMode::BarCancelAndTimeLeft, 5, 100, "t", ""));
  auto& time = child<QLabel>("Ltime");
  EXPECT_TRUE(time.text().isEmpty());
  clock.advance(400);
  ProgressAdvance(10);  // under half a second: no estimate yet
  EXPECT_TRUE(time.text().isEmpty());
  clock.advance(4'600);
  ProgressAdvance(15);  // 25 % after 5 s: 15 s to go
  EXPECT_EQ(time.text(), "Restan ... " + FromWin1252(TimeToStr(SecondsToTime(15))));
  clock.advance(3'700'000);
  ProgressAdvance(25);  // half way after ~an hour
  EXPECT_EQ(time.text(), "Restan ... " + FromWin1252(TimeToStr(SecondsToTime(3'705))));
  const QString before = time.text();
  clock.advance(60'000);
  ProgressAdvance(50);  // done: the estimate is no longer updated
  EXPECT_EQ(time.text(), before);
  ProgressClose();

  // BarAndCancel has no time label, so it stays empty with the same progress.
  ASSERT_TRUE(ProgressOpen(ProgressMode::BarAndCancel, 5, 100, "t", ""));
  clock.advance(5'000);
  ProgressAdvance(25);
  EXPECT_TRUE(child<QLabel>("Ltime").text().isEmpty());
}

}  // namespace
}  // namespace tolv
