// The mail and print windows open where the user left them, or centred in the
// work area the first time, and are remembered where the user leaves them.
#include "platform/qt/WindowPlacement.h"

#include <gtest/gtest.h>

#include <QDialog>

#include "platform/qt/ScreenMetrics.h"
#include "qt/CountingQtServices.h"
#include "qt/QtTestApp.h"
#include "support/MemoryPlacementStore.h"

namespace tolv::testing {
namespace {

// Runs the dialog with the helper; while it is shown, notes where it opened,
// then moves it as the user would and closes it with `result`.
struct Opening {
  QPoint openedAt;
  QSize openedSize;
  int answer = -1;
};

Opening ExecMoving(QDialog& dialog, QPoint to, QSize size, int result) {
  Opening run;
  WhenModal<QDialog>([&](QDialog& shown) {
    run.openedAt = shown.pos();
    run.openedSize = shown.size();
    shown.move(to);
    shown.resize(size);
    shown.done(result);
  });
  run.answer = ExecPlacedDialog(dialog, "fPrueba");
  return run;
}

TEST(WindowPlacement, FirstOpensCentredThenWhereTheUserLeftTheDialog) {
  QtTestApp();
  MemoryPlacementStore store;
  QDialog dialog;
  dialog.resize(200, 100);
  const ScreenInfo screen = ScreenOf(dialog);
  ASSERT_TRUE(screen.workArea.has_value());
  const QPoint centred((screen.workArea->right - screen.workArea->left - 200) / 2,
                       (screen.workArea->bottom - screen.workArea->top - 100) / 2);

  const Opening first = ExecMoving(dialog, {37, 52}, {260, 140}, QDialog::Accepted);
  EXPECT_EQ(first.answer, QDialog::Accepted);
  EXPECT_EQ(first.openedAt, centred);
  EXPECT_EQ(first.openedSize, QSize(200, 100));
  ASSERT_EQ(store.saved.size(), 1u);
  EXPECT_EQ(store.saved[0], (FormPlacement{52, 37, 140, 260, "fPrueba"}));

  QDialog again;
  again.resize(200, 100);
  const Opening second = ExecMoving(again, {5, 6}, {210, 110}, QDialog::Rejected);
  EXPECT_EQ(second.answer, QDialog::Rejected);
  EXPECT_EQ(second.openedAt, QPoint(37, 52));
  EXPECT_EQ(second.openedSize, QSize(260, 140));
  ASSERT_EQ(store.saved.size(), 2u) << "a cancelled dialog is remembered too";
  EXPECT_EQ(store.saved[1], (FormPlacement{6, 5, 110, 210, "fPrueba"}));
}

TEST(WindowPlacement, AWindowOfFixedSizeKeepsItsSize) {
  QtTestApp();
  MemoryPlacementStore store;
  store.save({30, 40, 500, 600, "fFijo"});
  QWidget window;
  window.setFixedSize(300, 200);
  RestoreWindowPlacement(window, "fFijo");
  EXPECT_EQ(window.pos(), QPoint(40, 30));
  EXPECT_EQ(window.size(), QSize(300, 200));
  SaveWindowPlacement(window, "fFijo");
  EXPECT_EQ(store.saved.back(), (FormPlacement{30, 40, 200, 300, "fFijo"}));
}

}  // namespace
}  // namespace tolv::testing
