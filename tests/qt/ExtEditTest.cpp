/*
 * Tests TExtEdit: its defaults, how edit type and maximum value set the maximum length, which
 * typed keys each type lets through, Enter and length-based moves to the next control, AsInteger,
 * and the colours for read-only and disabled states. Keys are sent straight to the field; the form
 * is shown and active so focus can really move to the line edit after it. The fixture sets the
 * decimal separator to a comma and puts the format settings back after each test.
 */
#include "common/qt/ExtEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "QtTestApp.h"
#include "common/FormatSettings.h"

namespace tolv {
namespace {

// The typed character travels in text; Type sends key code 0, so only the text decides what the
// filter sees.
void Press(QWidget& widget, int key, const QString& text = {},
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(&widget, &event);
}

void Type(QWidget& widget, const QString& text) {
  for (const QChar c : text) Press(widget, 0, QString(c));
}

// A field and the control after it, in a shown and active window, so focus moves.
class ExtEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    // With ',' as the separator, a comma is what the numeric types accept as a decimal point.
    Formats().decimalSeparator = ',';
    auto* layout = new QVBoxLayout(&form);
    edit = new TExtEdit(&form);
    next = new QLineEdit(&form);
    layout->addWidget(edit);
    layout->addWidget(next);
    form.show();
    form.activateWindow();
    edit->setFocus();
    QApplication::processEvents();
  }
  void TearDown() override { Formats() = saved_; }

  QApplication& app = testing::QtTestApp();
  QWidget form;
  TExtEdit* edit = nullptr;
  QLineEdit* next = nullptr;

private:
  // Copied when the fixture is built, before SetUp changes the separator, so TearDown puts back
  // the settings as they were.
  FormatSettings saved_ = Formats();
};

TEST_F(ExtEditTest, DefaultsAndMaximumLength) {
  EXPECT_TRUE(edit->EnterTab());
  EXPECT_FALSE(edit->LenTab());
  EXPECT_EQ(edit->EditType(), TExtEditType::TeeTexto);
  EXPECT_EQ(edit->MaxValue(), -1);
  EXPECT_EQ(edit->Decimales(), 2);
  EXPECT_EQ(edit->DefaultText(), "");
  EXPECT_EQ(edit->MaxLen(), 0);

  // A limit before the type is ignored; after it, it sets the length.
  edit->setMaxValue(500);
  EXPECT_EQ(edit->MaxValue(), -1);
  edit->setEditType(TExtEditType::TeeEntero);
  EXPECT_EQ(edit->MaxLen(), 0);
  edit->setMaxValue(60);
  EXPECT_EQ(edit->MaxValue(), 60);
  EXPECT_EQ(edit->MaxLen(), 2);
  edit->setEditType(TExtEditType::TeeFloat);
  EXPECT_EQ(edit->MaxLen(), 2);
  edit->setMaxValue(12345);
  EXPECT_EQ(edit->MaxValue(), 60);
  edit->setEditType(TExtEditType::TeeFileName);
  EXPECT_EQ(edit->MaxLen(), 150);
  edit->setEditType(TExtEditType::TeeTexto);
  EXPECT_EQ(edit->MaxLen(), 0);
  Type(*edit, QString(300, 'x'));
  EXPECT_EQ(edit->text().size(), 300);
}

TEST_F(ExtEditTest, TypedKeysMeetTheFilter) {
  edit->setEditType(TExtEditType::TeeEntero);
  edit->setMaxValue(60);
  // Trace: "6" passes, but "61" would exceed 60, so '1' is refused. In "7,a0" the comma and 'a'
  // are refused and '0' would make 70.
  Type(*edit, "61");
  EXPECT_EQ(edit->text(), "6");
  Press(*edit, Qt::Key_Backspace, "\b");
  EXPECT_EQ(edit->text(), "");
  Type(*edit, "7,a0");
  EXPECT_EQ(edit->text(), "7");
  EXPECT_EQ(edit->AsInteger(), 7);

  // The limit stays with the signed type; the length goes with free text.
  edit->clear();
  edit->setEditType(TExtEditType::TeeTexto);
  // Passing through TeeTexto drops the length limit but keeps the value limit of 60. A second '-'
  // and a second ',' are refused, giving "-12,34", and "61" is still cut to "6".
  edit->setEditType(TExtEditType::TeeInteger);
  Type(*edit, "-1-2,3,4");
  EXPECT_EQ(edit->text(), "-12,34");
  edit->clear();
  Type(*edit, "61");
  EXPECT_EQ(edit->text(), "6");

  edit->clear();
  edit->setEditType(TExtEditType::TeeFileName);
  // The file-name filter drops the accented letter, the '*' and the CJK character.
  Type(*edit, QString::fromUtf8("a\u00e9*b.txt\u4e2d"));
  EXPECT_EQ(edit->text(), "ab.txt");
}

TEST_F(ExtEditTest, LiteralFieldTakesControlCharacters) {
  edit->setEditType(TExtEditType::TeeLiteral);
  Type(*edit, "a");
  Press(*edit, Qt::Key_Tab, "\t");
  Press(*edit, Qt::Key_Return, "\r");
  // Tab and Return stay in the text and Ctrl+B is stored as its control code 0x02; focus does not
  // leave the field.
  Press(*edit, Qt::Key_B, "b", Qt::ControlModifier);
  EXPECT_EQ(edit->text(), QString("a\t\r\x02"));
  EXPECT_TRUE(edit->hasFocus());
  Press(*edit, Qt::Key_Backspace, "\b");
  EXPECT_EQ(edit->text(), QString("a\t\r"));
}

TEST_F(ExtEditTest, EnterFillsTheDefaultAndMovesOn) {
  edit->setDefaultText("Sin asunto");
  // On an empty field, Return fills in the default text, then moves on because EnterTab is on by
  // default.
  Press(*edit, Qt::Key_Return, "\r");
  EXPECT_EQ(edit->text(), "Sin asunto");
  EXPECT_TRUE(next->hasFocus());

  edit->setFocus();
  edit->setText("dato");
  // With EnterTab off, Return neither changes the text nor moves focus.
  edit->setEnterTab(false);
  Press(*edit, Qt::Key_Return, "\r");
  EXPECT_EQ(edit->text(), "dato");
  EXPECT_TRUE(edit->hasFocus());
}

TEST_F(ExtEditTest, LenTabMovesOnWhenTheFieldIsFull) {
  edit->setLenTab(true);
  edit->setMaxLength(2);
  // Two characters fill the field; the third is refused and moves focus to the next control
  // instead.
  Type(*edit, "ab");
  EXPECT_TRUE(edit->hasFocus());
  Type(*edit, "c");
  EXPECT_EQ(edit->text(), "ab");
  EXPECT_TRUE(next->hasFocus());

  // No maximum length: the first printable key already moves on.
  edit->setFocus();
  // Setting TeeTexto sets MaxLen back to 0, and with LenTab on, the key moves focus without being
  // inserted.
  edit->setEditType(TExtEditType::TeeTexto);
  edit->clear();
  Type(*edit, "z");
  EXPECT_EQ(edit->text(), "");
  EXPECT_TRUE(next->hasFocus());
}

TEST_F(ExtEditTest, AsIntegerWritesOnlyWholeNumberTypes) {
  edit->setText("12");
  // A free-text field ignores setAsInteger, and AsInteger reads 0 from text that is not a number.
  edit->setAsInteger(99);
  EXPECT_EQ(edit->text(), "12");
  EXPECT_EQ(edit->AsInteger(), 12);
  edit->setText("doce");
  EXPECT_EQ(edit->AsInteger(), 0);
  for (const auto type : {TExtEditType::TeeEntero, TExtEditType::TeeInteger}) {
    edit->setEditType(type);
    edit->setAsInteger(-34);
    EXPECT_EQ(edit->text(), "-34");
    EXPECT_EQ(edit->AsInteger(), -34);
  }
}

TEST_F(ExtEditTest, StateColoursPaintOnlyWhileInThatState) {
  // A colour set while the field is not in that state leaves Base alone. Read-only takes its
  // colour at once, and the disabled colour goes into the Disabled palette group.
  const QColor before = edit->palette().color(QPalette::Base);
  edit->setReadOnlyColor(Qt::yellow);
  edit->setDisableColor(Qt::gray);
  EXPECT_EQ(edit->palette().color(QPalette::Base), before);
  EXPECT_EQ(edit->ReadOnlyColor(), QColor(Qt::yellow));

  edit->setReadOnly(true);
  edit->setReadOnlyColor(Qt::cyan);
  EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::cyan));
  edit->setReadOnly(false);
  edit->setEnabled(false);
  edit->setDisableColor(Qt::darkGray);
  EXPECT_EQ(edit->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::darkGray));
}

}  // namespace
}  // namespace tolv
