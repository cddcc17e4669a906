/*
 * Drives the message dialog TAvisos through ShowMessageDlg. That call takes a kind, a title, a
 * message and up to three button captions, and returns the number of the button that closed the
 * dialog. As with the error dialog, each test registers a WhenModal callback that inspects or
 * presses the dialog while it is modal, then checks its captures after the call returns. The
 * driven clock and counting services let the time-out test move time and count beeps.
 */
#include "common/qt/Mensajes.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextLayout>
#include <QTextBlock>
#include <QPushButton>

#include "CountingQtServices.h"
#include "QtTestApp.h"
#include "common/qt/TickTimer.h"
#include "support/DrivenClock.h"

namespace tolv {
namespace {

class MensajesTest : public ::testing::Test {
protected:
  void SetUp() override { testing::QtTestApp(); }

  testing::DrivenClock clock;
  testing::CountingQtServices services;
};

// Dereferences the lookup, so the name must belong to one of the dialog's buttons.
QPushButton& Button(TAvisos& dialog, const char* name) { return *dialog.findChild<QPushButton*>(name); }

TEST_F(MensajesTest, EachButtonGivesItsAnswer) {
  const char* names[] = {"boton1", "Boton2", "Boton3"};
  for (int i = 0; i < 3; ++i) {
    // The object names differ in capitals and are used as written.
    testing::WhenModal<TAvisos>([&](TAvisos& d) { Button(d, names[i]).click(); });
    EXPECT_EQ(ShowMessageDlg(MessageKind::Confirm, "Imprimir", "El papel es otro.", "&Seguir",
                             "Cancelar", "Otro"),
              i);
  }
  EXPECT_EQ(CursorDepth(), 0u);
}

TEST_F(MensajesTest, ShowsOnlyButtonsWithCaptionsPackedRight) {
  bool checked = false;
  testing::WhenModal<TAvisos>([&](TAvisos& d) {
    checked = true;
    EXPECT_FALSE(Button(d, "boton1").isVisibleTo(&d));
    EXPECT_TRUE(Button(d, "Boton2").isVisibleTo(&d));
    EXPECT_FALSE(Button(d, "Boton3").isVisibleTo(&d));
    // The one shown button takes the rightmost place, 226, the same place the layout test gives a
    // lone button.
    EXPECT_EQ(Button(d, "Boton2").x(), 226);
    EXPECT_EQ(Button(d, "Boton2").text(), "No");
    // The colour argument 0x0000FF comes out as red, so its lowest byte is the red part.
    EXPECT_EQ(Button(d, "Boton2").palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    // The window title follows the kind, not the title argument.
    EXPECT_EQ(d.windowTitle(), "Error");
    EXPECT_TRUE(d.findChild<QLabel*>("Ierror")->isVisibleTo(&d));
    EXPECT_FALSE(d.findChild<QLabel*>("IConfirma")->isVisibleTo(&d));
    // Carriage returns in the message become line breaks in the memo.
    EXPECT_EQ(d.findChild<QPlainTextEdit*>("Memo1")->toPlainText(), "uno\ndos");
    EXPECT_EQ(Services().screenCursor(), CursorShape::Arrow);
    // While open, the dialog holds one cursor level, with the arrow shape.
    EXPECT_EQ(CursorDepth(), 1u);
  });
  ShowMessageDlg(MessageKind::Error, "Fallo", "uno\rdos", "", "No", "", 0, 0x0000FF, 0);
  EXPECT_TRUE(checked);
}

TEST_F(MensajesTest, NagsAfterSixteenSecondsAndAnswersFirstAfterSixtyTwo) {
  bool stillOpenAt60 = false;
  int beepsOnShow = -1, beepsAt16 = -1, beepsAt18 = -1;
  testing::WhenModal<TAvisos>([&](TAvisos& d) {
    auto& timer = *d.findChild<TickTimer*>("Timer1");
    beepsOnShow = services.beeps;
    clock.advance(16'000);
    timer.catchUp();
    beepsAt16 = services.beeps;
    clock.advance(2'000);
    timer.catchUp();
    beepsAt18 = services.beeps;
    clock.advance(42'000);
    timer.catchUp();
    stillOpenAt60 = d.isVisible();
    clock.advance(2'000);
    timer.catchUp();
  });
  // No button at all: only the time-out closes it.
  EXPECT_EQ(ShowMessageDlg(MessageKind::Warning, "Aviso", "", "", "", ""), 0);
  // The warning beeps once on being shown.
  EXPECT_EQ(beepsOnShow, 1);
  EXPECT_EQ(beepsAt16, 1);
  EXPECT_EQ(beepsAt18, 2);
  EXPECT_TRUE(stillOpenAt60);
  // The 23 later beeps equal one every two seconds over the 46 seconds from 16 to 62, matching the
  // first nag between 16 and 18.
  EXPECT_EQ(services.beeps, 1 + 23);
}

TEST_F(MensajesTest, TheMemoHoldsTheWholeMessage) {
  const std::string longPath =
      "/home/usuario/Documentos/Informes/Contabilidad/Ejercicio-2026/Trimestre-cuarto/"
      "Ventas-por-cliente-y-provincia-con-totales-por-familia-de-articulos/"
      "listado-definitivo-revisado-por-la-direccion-comercial-y-aprobado.trf";
  const struct Case {
    const char* what;
    std::string message;
  } cases[] = {
      {"one short line", "Listo."},
      {"the paper question",
       "El formato de impresi\xF3n en el dispositivo seleccionado es distinto al formato actual del "
       "informe.\r \rSi decide continuar, se repaginar\xE1 el informe y ser\xE1 enviado a la "
       "impresora seleccionada"},
      {"a long path", "Destino: " + longPath},
      {"many lines", "uno\rdos\r\rcuatro\rcinco\rseis\rsiete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int hiddenLines = -1, textLines = 0, memoBottom = 0, buttonsTop = 0, memoHeight = 0, oneLine = 0;
    testing::WhenModal<TAvisos>([&](TAvisos& d) {
      QPlainTextEdit& memo = *d.findChild<QPlainTextEdit*>("Memo1");
      // The memo's own reckoning, in lines, of what it cannot show.
      hiddenLines = memo.verticalScrollBar()->maximum();
      // Sums the laid-out lines of every block, so a wrapped line counts as more than one.
      for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next())
        textLines += block.layout()->lineCount();
      memoHeight = memo.height();
      memoBottom = memo.geometry().bottom();
      // The memo must end above this panel's top.
      buttonsTop = d.findChild<QWidget*>("PanelButtom")->y();
      oneLine = memo.fontMetrics().height();
    });
    ShowMessageDlg(MessageKind::Confirm, "Distinto formato de impresi\xF3n ...", c.message,
                   "&Seguir", "Cancelar");
    EXPECT_EQ(hiddenLines, 0);
    EXPECT_GE(memoHeight, textLines * oneLine);
    EXPECT_LT(memoBottom, buttonsTop);
  }
}

// With a first caption, Enter answers 0. With the first caption empty, the first shown button is
// the second, so Enter answers 1.
TEST_F(MensajesTest, EnterPressesTheFirstButtonShown) {
  for (const bool first : {true, false}) {
    testing::WhenModal<TAvisos>([](TAvisos& d) {
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      // Sends the key to the focused widget when there is one, otherwise to the dialog itself.
      QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &d, &enter);
    });
    EXPECT_EQ(ShowMessageDlg(MessageKind::Confirm, "Imprimir", "El papel es otro.",
                             first ? "&Seguir" : "", "Cancelar"),
              first ? 0 : 1);
  }
}

}  // namespace
}  // namespace tolv
