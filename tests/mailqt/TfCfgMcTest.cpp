// The mail account dialog: its fields, the time-out's limit, applying and
// cancelling, alone and from the compose dialog's options menu.
#include "mail/qt/fCfgMailAccount.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include "ComposeFixture.h"
#include "common/qt/ExtEdit.h"

namespace tolv {
namespace {

using AccountDialogTest = testing::ComposeTest;
using testing::ScratchFolder;

// Sends one key press per character with the character as its text, so the field's own input
// checks apply, which setText would bypass.
void Type(QWidget& widget, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&widget, &event);
  }
}

// Runs `act` on the modal dialog of that class once it is up.
template <typename Dialog>
void OnModal(const std::function<void(Dialog&)>& act) {
  // A zero timer fires inside the modal loop that trigger() or exec() starts next, and act runs
  // only when the active modal widget is of that class.
  QTimer::singleShot(0, [act] {
    if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) act(*d);
  });
}

// Each value differs from the defaults, so a field left unread or written back wrong shows.
MailAccountSettings Stored() {
  MailAccountSettings s = DefaultMailSettings("/opt/tolv/");
  s.cnxModem = false;
  s.endDisconnect = true;
  s.rasService = "casa";
  s.hostName = "smtp.tolv.es";
  s.SMTPport = 2525;
  s.userId = "pc1";
  s.userName = "Ana";
  s.userAddress = "ana@tolv.es";
  s.showInterface = false;
  // 45999 ms shows as 45; the seconds are truncated and given back as 45000.
  s.serverTimeOut = 45999;
  return s;
}

TEST_F(AccountDialogTest, TheAccountDialogShowsAndGivesBackTheRecord) {
  const MailAccountSettings s = Stored();
  TfCfgMc d(s, {"Oficina", "CASA"});
  EXPECT_FALSE(d.CbUseModem->isChecked());
  EXPECT_TRUE(d.CbEndDisconnect->isChecked());
  // The stored "casa" selects the phonebook's "CASA" and comes back in the phonebook's spelling.
  EXPECT_EQ(d.CbConexion->currentText(), "CASA");
  EXPECT_EQ(d.editHostName->text(), "smtp.tolv.es");
  EXPECT_EQ(d.editSMTPport->text(), "2525");
  EXPECT_EQ(d.editUserId->text(), "pc1");
  EXPECT_EQ(d.editUserName->text(), "Ana");
  EXPECT_EQ(d.editUserAddress->text(), "ana@tolv.es");
  EXPECT_FALSE(d.CbShowProgress->isChecked());
  EXPECT_EQ(d.editServerTimeOut->text(), "45");
  MailAccountSettings back = d.Values(s);
  EXPECT_EQ(back.rasService, "CASA");
  EXPECT_EQ(back.serverTimeOut, 45000);
  // The two fields that change by design are reset, then the ones the dialog must leave alone are
  // compared.
  back.rasService = s.rasService;
  back.serverTimeOut = s.serverTimeOut;
  EXPECT_EQ(back.hostName, s.hostName);
  EXPECT_EQ(back.SMTPport, s.SMTPport);
  EXPECT_EQ(back.logFile, s.logFile);

  // An entry gone from the phonebook gives way to the first; no phonebook, no entry.
  MailAccountSettings gone = s;
  gone.rasService = "playa";
  // An entry missing from the phonebook falls back to its first entry.
  EXPECT_EQ(TfCfgMc(gone, {"Oficina", "CASA"}).Values(gone).rasService, "Oficina");
  EXPECT_EQ(TfCfgMc(s, {}).Values(s).rasService, "");
}

TEST_F(AccountDialogTest, TheTimeOutTakesWholeSecondsUpToSixty) {
  struct Case {
    const char* typed;
    const char* shown;
    std::int32_t stored;
  };
  // A key that would take the value past 60 or past two digits is refused ("61" keeps "6", "123"
  // stops at "12"), a letter is dropped, and the stored value is seconds times 1000, 0 when empty.
  const Case cases[] = {{"7", "7", 7000}, {"", "", 0}, {"60", "60", 60000}, {"61", "6", 6000},
                        {"99", "9", 9000}, {"123", "12", 12000}, {"x5", "5", 5000}};
  for (const Case& c : cases) {
    TfCfgMc d(Stored(), {});
    d.editServerTimeOut->clear();
    Type(*d.editServerTimeOut, c.typed);
    EXPECT_EQ(d.editServerTimeOut->text(), c.shown) << c.typed;
    EXPECT_EQ(d.Values(Stored()).serverTimeOut, c.stored) << c.typed;
  }
  TfCfgMc d(Stored(), {});
  d.editSMTPport->clear();
  // An emptied port is stored as 0.
  EXPECT_EQ(d.Values(Stored()).SMTPport, 0);
}

TEST_F(AccountDialogTest, CancellingTheAccountDialogLeavesRecordAndIniAlone) {
  Account(std::string("hostName=127.0.0.1\r\nuserName=Ana\r\nuserAddress=ana@tolv.es\r\n"));
  // A byte copy to prove that neither cancel rewrites the INI.
  const std::string before = ScratchFolder::read(scratch.path("tolvsys.ini"));
  auto& compose = Open("");
  const auto edit = [](TfCfgMc& d) { d.editHostName->setText("smtp.tolv.es"); };
  // Queued before trigger() because the trigger blocks in the modal loop; the first round cancels
  // with the button, the second with Escape.
  OnModal<TfCfgMc>([&](TfCfgMc& d) {
    edit(d);
    d.btnCancelar->click();
  });
  compose.cfgConexion->trigger();
  OnModal<TfCfgMc>([&](TfCfgMc& d) {
    edit(d);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&d, &escape);
  });
  compose.cfgConexion->trigger();
  EXPECT_EQ(ScratchFolder::read(scratch.path("tolvsys.ini")), before);
  // The compose dialog's record keeps the old host after both cancels.
  EXPECT_EQ(compose.Account().hostName, "127.0.0.1");

  OnModal<TfCfgMc>([&](TfCfgMc& d) {
    edit(d);
    // The time-out is saved in milliseconds, so 7 must appear as 7000.
    d.editServerTimeOut->setText("7");
    d.BtnSalir->click();
  });
  compose.cfgConexion->trigger();
  EXPECT_EQ(compose.Account().hostName, "smtp.tolv.es");
  const std::string after = ScratchFolder::read(scratch.path("tolvsys.ini"));
  EXPECT_NE(after.find("hostName=smtp.tolv.es"), std::string::npos) << after;
  EXPECT_NE(after.find("serverTimeOut=7000"), std::string::npos) << after;
  // The log file, not among the dialog's fields, is still written when the account is saved.
  EXPECT_NE(after.find("logFile=" + LogPath()), std::string::npos) << after;
}

}  // namespace
}  // namespace tolv
