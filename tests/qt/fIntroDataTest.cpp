/*
 * Drives the integer-entry dialog Tfid through AskInteger and also builds it directly. Before each
 * AskInteger call, a WhenModal hook is registered that inspects and operates the dialog while it
 * is modal, and the return value and in/out integer are checked afterwards. The cases cover
 * "&Seguir" being enabled only inside the range, Enter moving focus and then confirming, Cancel
 * and Escape leaving the caller's value alone, and text-like types doubling the dialog's width.
 */
#include "common/qt/fIntroData.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "CountingQtServices.h"
#include "QtTestApp.h"
#include "common/qt/ExtEdit.h"

namespace tolv {
namespace {

// Sends a synthetic key press straight to the given widget, whatever has focus, so that widget's
// own key handling runs before the call returns.
void Press(QWidget& widget, int key, const QString& text) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&widget, &event);
}

class IntroDataTest : public ::testing::Test {
protected:
  // Each test builds Qt widgets, so the shared application has to exist before any of them.
  void SetUp() override { testing::QtTestApp(); }
};

TEST_F(IntroDataTest, SeguirIsEnabledOnlyInsideTheRange) {
  bool checked = false;
  testing::WhenModal<Tfid>([&](Tfid& d) {
    checked = true;
    auto& edit = *d.findChild<TExtEdit*>("editData");
    auto& seguir = *d.findChild<QPushButton*>("btnSeguir");
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Ir a ..."));
    EXPECT_EQ(d.findChild<QLabel*>("lDescripcion")->text(), QString::fromUtf8("Página Número: "));
    EXPECT_EQ(edit.EditType(), TExtEditType::TeeEntero);
    EXPECT_EQ(edit.text(), "5");
    EXPECT_TRUE(seguir.isEnabled());
    // The range is 1..20, as passed to AskInteger below: empty, 0 and 21 fall outside it and
    // disable the button, while both bounds enable it.
    const struct {
      const char* text;
      bool enabled;
    } cases[] = {{"", false}, {"0", false}, {"21", false}, {"1", true}, {"20", true}};
    for (const auto& c : cases) {
      edit.setText(c.text);
      EXPECT_EQ(seguir.isEnabled(), c.enabled) << c.text;
    }
    // Enter moves on to "&Seguir", and Enter there presses it.
    edit.setFocus();
    // In the field, Enter is expected to move focus rather than confirm; the second press, on the
    // focused button, confirms.
    Press(edit, Qt::Key_Return, "\r");
    EXPECT_EQ(d.focusWidget(), &seguir);
    Press(seguir, Qt::Key_Return, "\r");
  });
  // The 5 passed in is what the field showed; 20, the last text set in the loop, comes back
  // because Enter confirmed after it.
  std::int32_t value = 5;
  EXPECT_TRUE(AskInteger(1, 20, "Ir a ...", "P\xE1gina N\xFAmero: ", value));
  EXPECT_TRUE(checked);
  EXPECT_EQ(value, 20);
}

TEST_F(IntroDataTest, CancelAndEscapeKeepTheValue) {
  testing::WhenModal<Tfid>([](Tfid& d) {
    auto& edit = *d.findChild<TExtEdit*>("editData");
    // No value to show: the field starts empty and "&Seguir" disabled.
    EXPECT_EQ(edit.text(), "");
    EXPECT_FALSE(d.findChild<QPushButton*>("btnSeguir")->isEnabled());
    edit.setText("3");
    d.findChild<QPushButton*>("btnCancelar")->click();
  });
  std::int32_t value = 0;
  // Cancelling returns false, and the 3 typed into the field never reaches value.
  EXPECT_FALSE(AskInteger(1, 20, "t", "d", value));
  EXPECT_EQ(value, 0);

  testing::WhenModal<Tfid>([](Tfid& d) {
    auto& edit = *d.findChild<TExtEdit*>("editData");
    edit.setText("4");
    edit.setFocus();
    Press(edit, Qt::Key_Escape, "\x1b");
    EXPECT_FALSE(d.isVisible());
  });
  // Escape closes the dialog the way Cancel does: the typed 4 is dropped and the caller's 7
  // survives.
  value = 7;
  EXPECT_FALSE(AskInteger(1, 20, "t", "d", value));
  EXPECT_EQ(value, 7);
}

TEST_F(IntroDataTest, TextTypesDoubleTheWidthAndNeedSomeText) {
  const struct {
    TExtEditType type;
    bool doubled;
  } cases[] = {{TExtEditType::TeeTexto, true},    {TExtEditType::TeeLiteral, true},
               {TExtEditType::TeeFileName, true}, {TExtEditType::TeeEntero, false},
               {TExtEditType::TeeInteger, false}, {TExtEditType::TeeFloat, false}};
  for (const auto& c : cases) {
    Tfid dialog;
    // The width is read before SetDataType, so a text type must exactly double it and a numeric
    // type must leave it unchanged.
    const int width = dialog.width();
    dialog.SetDataType(c.type);
    dialog.SetRange(1, 9);
    EXPECT_EQ(dialog.width(), c.doubled ? 2 * width : width) << static_cast<int>(c.type);
    // The field and the buttons follow the width.
    EXPECT_EQ(dialog.editData->geometry().right() + 11, dialog.width());
    EXPECT_EQ(dialog.btnCancelar->geometry().right() + 11, dialog.width());
    // Numeric types are skipped here. For the text-like ones an empty field disables Seguir, and
    // any text enables it, even "0", which lies outside the 1..9 range.
    if (c.type == TExtEditType::TeeEntero || c.type == TExtEditType::TeeInteger) continue;
    EXPECT_FALSE(dialog.btnSeguir->isEnabled());
    dialog.editData->setText("0");
    EXPECT_TRUE(dialog.btnSeguir->isEnabled());
  }
}

}  // namespace
}  // namespace tolv
