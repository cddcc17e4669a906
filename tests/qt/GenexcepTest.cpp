/*
 * Drives the error dialog TVexcepcion through ShowErrorDlg. Each test first registers a WhenModal
 * callback that inspects or clicks the dialog while it is modal. It then calls ShowErrorDlg and
 * checks what the callback captured once that call returns. The driven clock and counting services
 * let the time-out test move time by hand and count beeps. The show-errors switch is class-wide,
 * so TearDown puts it back after the test that turns it off.
 */
#include "common/qt/Genexcep.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "CountingQtServices.h"
#include "QtTestApp.h"
#include "common/qt/TickTimer.h"
#include "support/DrivenClock.h"

namespace tolv {
namespace {

class GenexcepTest : public ::testing::Test {
protected:
  // The dialogs need the one QApplication, which is made here on first use.
  void SetUp() override { testing::QtTestApp(); }
  // Without this reset, the silencing test would leave every later ShowErrorDlg in the program
  // showing nothing.
  void TearDown() override { TVexcepcion::SetShowErrors(true); }

  // Tests advance this clock and then call the dialog timer's catchUp, so time-outs run without
  // real waiting.
  testing::DrivenClock clock;
  testing::CountingQtServices services;
};

TEST_F(GenexcepTest, DetailsToggleWithTheMessage) {
  bool checked = false;
  testing::WhenModal<TVexcepcion>([&](TVexcepcion& d) {
    checked = true;
    auto& memo = *d.findChild<QPlainTextEdit*>("MemoMensaje");
    auto& toggle = *d.findChild<QPushButton*>("BotonDetalle");
    EXPECT_EQ(memo.toPlainText(), "Fallo en Impresi\u00f3n");
    EXPECT_TRUE(toggle.isEnabled());
    // The first click swaps the memo to the details text and the caption to the way back; the
    // second click restores both.
    toggle.click();
    EXPECT_EQ(memo.toPlainText(), "sin papel");
    EXPECT_EQ(toggle.text(), "<< Original");
    EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    toggle.click();
    EXPECT_EQ(memo.toPlainText(), "Fallo en Impresi\u00f3n");
    EXPECT_EQ(toggle.text(), "Detalles >>");
    // A second error while this one shows is dropped.
    ShowErrorDlg("otro", "");
    d.findChild<QPushButton*>("btnSalir")->click();
  });
  ShowErrorDlg("Fallo en Impresi\xF3n", "sin papel");
  EXPECT_TRUE(checked);
  EXPECT_FALSE(TVexcepcion::IsOpen());
  // After the close, no cursor level is left pushed.
  EXPECT_EQ(CursorDepth(), 0u);

  bool disabled = false;
  QColor enabledText, disabledText;
  testing::WhenModal<TVexcepcion>([&](TVexcepcion& d) {
    const QPushButton& details = *d.findChild<QPushButton*>("BotonDetalle");
    disabled = !details.isEnabled();
    enabledText = details.palette().color(QPalette::Active, QPalette::ButtonText);
    disabledText = details.palette().color(QPalette::Disabled, QPalette::ButtonText);
  });
  // Empty details disable the Details button.
  ShowErrorDlg("Fallo al Leer Archivo", "");
  EXPECT_TRUE(disabled);
  // It looks disabled too: not in the maroon of an enabled button.
  EXPECT_EQ(enabledText, QColor(128, 0, 0));
  EXPECT_NE(disabledText, enabledText);
}

TEST_F(GenexcepTest, ALongMessageMakesTheDialogTallerInsteadOfCuttingIt) {
  const std::string path =
      "/home/usuario/Documentos/Informes/Contabilidad/Ejercicio-2026/Trimestre-cuarto/"
      "Ventas-por-cliente-y-provincia-con-totales-por-familia-de-articulos.trf";
  for (const std::string& message : {std::string("Fallo en Impresi\xF3n"),
                                     "Fallo al Leer Archivo " + path,
                                     std::string("Fallo al Iniciar Edicion\rAsignaci\xF3n Impresora: ")}) {
    SCOPED_TRACE(message);
    int hiddenLines = -1, buttonTop = 0, memoBottom = 0;
    testing::WhenModal<TVexcepcion>([&](TVexcepcion& d) {
      auto& memo = *d.findChild<QPlainTextEdit*>("MemoMensaje");
      hiddenLines = memo.verticalScrollBar()->maximum();
      // Maps the memo's bottom edge into the dialog's coordinates, so it can be compared with the
      // close button's top.
      memoBottom = memo.mapTo(&d, QPoint(0, memo.height())).y();
      buttonTop = d.findChild<QPushButton*>("btnSalir")->y();
    });
    ShowErrorDlg(message, "");
    // A scroll-bar maximum of 0 means the memo shows every line without scrolling.
    EXPECT_EQ(hiddenLines, 0);
    EXPECT_LE(memoBottom, buttonTop);
  }
}

// Clicking the check box in the first dialog turns the class-wide switch off, so the second call
// must then show no dialog.
TEST_F(GenexcepTest, UncheckingShowMessagesSilencesLaterErrors) {
  testing::WhenModal<TVexcepcion>([](TVexcepcion& d) {
    auto& show = *d.findChild<QCheckBox*>("CBMostrar");
    EXPECT_TRUE(show.isChecked());
    EXPECT_EQ(show.text(), "Mostrar Mensajes.");
    show.click();
  });
  ShowErrorDlg("primero", "");
  EXPECT_FALSE(TVexcepcion::ShowErrors());

  bool shown = false;
  testing::WhenModal<TVexcepcion>([&](TVexcepcion&) { shown = true; });
  ShowErrorDlg("segundo", "");
  // Lets any queued work run, so a dialog shown late would still be caught before the check.
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown);
}

TEST_F(GenexcepTest, ClosesAfterOneHundredTwentyTwoSecondsCountedFromTheDetails) {
  int beepsAt30 = -1, beepsAt32 = -1, beepsAfterDetails = -1;
  bool openBefore = false, openAfter = true;
  testing::WhenModal<TVexcepcion>([&](TVexcepcion& d) {
    auto& timer = *d.findChild<TickTimer*>("Timer1");
    clock.advance(30'000);
    timer.catchUp();
    beepsAt30 = services.beeps;
    clock.advance(2'000);
    timer.catchUp();
    beepsAt32 = services.beeps;
    // Clicking Details restarts the count: 30 seconds later, no new beep has come.
    d.findChild<QPushButton*>("BotonDetalle")->click();
    clock.advance(30'000);
    timer.catchUp();
    beepsAfterDetails = services.beeps;
    clock.advance(90'000);
    timer.catchUp();
    openBefore = d.isVisible();
    clock.advance(2'000);
    timer.catchUp();
    openAfter = d.isVisible();
  });
  ShowErrorDlg("Fallo", "detalle");
  EXPECT_EQ(beepsAt30, 0);  // no error sound set: silence on show
  EXPECT_EQ(beepsAt32, 1);
  EXPECT_EQ(beepsAfterDetails, 1);
  EXPECT_TRUE(openBefore);
  EXPECT_FALSE(openAfter);
  // The 46 later beeps equal one every two seconds over the 92 seconds from 30 to 122 seconds
  // after the click. That is the pace of the single beep between 30 and 32 seconds.
  EXPECT_EQ(services.beeps, 1 + 46);
}

}  // namespace
}  // namespace tolv
