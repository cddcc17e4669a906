#include "common/qt/SpanishQtTexts.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

#include "QtTestApp.h"

namespace tolv {
namespace {

QString Plain(QString text) { return text.remove('&'); }

TEST(SpanishQtTextsTest, StandardDialogButtonsSpeakSpanish) {
  testing::QtTestApp();
  ASSERT_TRUE(InstallSpanishQtTexts());
  QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save |
                       QDialogButtonBox::Open);
  EXPECT_EQ(Plain(box.button(QDialogButtonBox::Cancel)->text()), "Cancelar");
  EXPECT_EQ(Plain(box.button(QDialogButtonBox::Save)->text()), "Guardar");
  EXPECT_EQ(Plain(box.button(QDialogButtonBox::Open)->text()), "Abrir");
  // The file dialog's overwrite question is a message box with these buttons.
  QMessageBox question(QMessageBox::Warning, "x", "y", QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(Plain(question.button(QMessageBox::Yes)->text()), "S\u00ed");
  // A second call keeps the one catalogue.
  EXPECT_TRUE(InstallSpanishQtTexts());
}

}  // namespace
}  // namespace tolv
