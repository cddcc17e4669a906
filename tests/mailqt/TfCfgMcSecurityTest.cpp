// The account dialog's security group: its components and captions, the
// values it gives back, the port it proposes and the natural tab order.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ComposeFixture.h"
#include "common/qt/ExtEdit.h"
#include "mail/qt/fCfgMailAccount.h"
#include "mail/qt/fMailPassword.h"

namespace tolv {
namespace {

using SecurityGroupTest = testing::ComposeTest;

// Starts from the default record and sets only host, port, security index and user, so each test
// changes one of these.
MailAccountSettings Secure(std::int32_t security, std::int32_t port) {
  MailAccountSettings s = DefaultMailSettings("/opt/tolv/");
  s.hostName = "smtp.tolv.es";
  s.SMTPport = port;
  s.security = security;
  s.authUser = "ana@tolv.es";
  return s;
}

TEST_F(SecurityGroupTest, ShowsTheSecurityAndTheUserAndGivesThemBack) {
  // Security 1 shows as index 1, STARTTLS; the combo index is the stored value.
  TfCfgMc d(Secure(1, 587), {});
  EXPECT_EQ(d.GbSeguridad->title(), "Seguridad");
  EXPECT_EQ(d.lCifrado->text(), "Cifrado");
  EXPECT_EQ(d.lAuthUser->text(), "Usuario");
  EXPECT_EQ(d.lPassword->text(), QString::fromUtf8("Contraseña"));
  EXPECT_EQ(d.CbRememberPassword->text(), QString::fromUtf8("Recordar contraseña"));
  ASSERT_EQ(d.CbCifrado->count(), 3);
  EXPECT_EQ(d.CbCifrado->itemText(0), "Ninguno");
  EXPECT_EQ(d.CbCifrado->itemText(1), "STARTTLS");
  EXPECT_EQ(d.CbCifrado->itemText(2), "SSL/TLS");
  EXPECT_EQ(d.CbCifrado->currentIndex(), 1);
  EXPECT_EQ(d.editAuthUser->text(), "ana@tolv.es");
  EXPECT_EQ(d.editPassword->echoMode(), QLineEdit::Password);
  EXPECT_EQ(d.editPassword->text(), "") << "a stored password is never shown";
  EXPECT_FALSE(d.CbRememberPassword->isChecked());
  // The third constructor argument sets whether the password is remembered.
  EXPECT_TRUE(TfCfgMc(Secure(1, 587), {}, true).CbRememberPassword->isChecked());
  // Every component of the plain account still lies inside the grown window, none over another group.
  for (QWidget* w : {static_cast<QWidget*>(d.GbOutMail), static_cast<QWidget*>(d.GbSeguridad),
                     static_cast<QWidget*>(d.CbShowProgress), static_cast<QWidget*>(d.BtnSalir)})
    EXPECT_TRUE(d.rect().contains(w->geometry())) << w->objectName().toStdString();
  // The grown security group must not overlap the groups around it.
  EXPECT_FALSE(d.GbSeguridad->geometry().intersects(d.GbOutMail->geometry()));
  EXPECT_FALSE(d.GbSeguridad->geometry().intersects(d.CbShowProgress->geometry()));

  d.CbCifrado->setCurrentIndex(2);
  d.editAuthUser->setText("eva@tolv.es");
  d.editPassword->setText("clave");
  // Values overlays the dialog's fields on the record it is given: index 2 is stored as security
  // 2.
  const MailAccountSettings back = d.Values(Secure(1, 587));
  EXPECT_EQ(back.security, 2);
  EXPECT_EQ(back.authUser, "eva@tolv.es");
  // TakePassword hands out the typed password and empties the field, so it does not stay in the
  // widget.
  EXPECT_EQ(d.TakePassword().view(), "clave");
  EXPECT_EQ(d.editPassword->text(), "");
  // An unknown stored value shows as none.
  EXPECT_EQ(TfCfgMc(Secure(9, 25), {}).CbCifrado->currentIndex(), 0);
}

// 25 gives 587 for STARTTLS and 465 for SSL/TLS, and the two swap when the security changes.
TEST_F(SecurityGroupTest, ChoosingASecurityProposesItsUsualPort) {
  struct Case {
    std::int32_t port;
    int chosen;
    const char* shown;
  } cases[] = {
      {25, 1, "587"}, {25, 2, "465"}, {587, 2, "465"}, {465, 1, "587"},
      // A port of the user's own stays; choosing none changes nothing.
      {2525, 1, "2525"}, {2525, 2, "2525"}, {587, 0, "587"},
  };
  for (const Case& c : cases) {
    // The starting security always differs from the chosen one, because setCurrentIndex to the
    // current index emits no change and would propose nothing.
    TfCfgMc d(Secure(c.chosen == 0 ? 1 : 0, c.port), {});
    d.CbCifrado->setCurrentIndex(c.chosen);
    EXPECT_EQ(d.editSMTPport->text(), c.shown) << c.port << " " << c.chosen;
  }
}

TEST_F(SecurityGroupTest, TabGoesThroughTheGroupAfterThePort) {
  TfCfgMc d(Secure(0, 25), {"Oficina"});
  std::vector<std::string> order;
  QWidget* w = d.CbUseModem;
  // Goes once round the focus chain from CbUseModem, keeping only widgets that take Tab focus; the
  // cap of 40 ends a chain that never comes back.
  do {
    if (w->focusPolicy() & Qt::TabFocus) order.push_back(w->objectName().toStdString());
    w = w->nextInFocusChain();
  } while (w != d.CbUseModem && order.size() < 40);
  // The security group sits between the port and the time-out.
  const std::vector<std::string> expected{
      "CbUseModem",   "CbEndDisconnect", "CbConexion",         "editUserName",      "editUserId",
      "editUserAddress", "editHostName", "editSMTPport",       "CbCifrado",         "editAuthUser",
      "editPassword", "CbRememberPassword", "editServerTimeOut", "BtnSalir",         "CbShowProgress",
      "btnCancelar"};
  EXPECT_EQ(order, expected);
}

TEST_F(SecurityGroupTest, ThePasswordDialogAsksForThatUserAndServer) {
  // Title and label are both built from the user and the server.
  TfMailPassword d("ana@tolv.es", "smtp.tolv.es");
  EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Contraseña de ana@tolv.es en smtp.tolv.es"));
  EXPECT_EQ(d.lPassword->text(), d.windowTitle());
  EXPECT_EQ(d.editPassword->echoMode(), QLineEdit::Password);
  d.editPassword->setText("clave");
  EXPECT_EQ(d.TakePassword().view(), "clave");
  EXPECT_EQ(d.editPassword->text(), "");
}

}  // namespace
}  // namespace tolv
