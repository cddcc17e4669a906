// The mail account in the family's settings file: defaults, reading, and a
// save that never touches the log file key.
#include <gtest/gtest.h>

#include <string>

#include "mail/MailAccountSettings.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::ScratchFolder;

// Tests how a mail account is read from and saved to an INI file in a scratch folder, through
// LoadMailSettings and SaveMailSettings. The fixture's Load first puts a non-empty hostName into
// the settings, then reads section "sendMail" with "/opt/vivi" as the base folder. A test can
// therefore see that loading resets every field, not only those whose keys are present. Saved
// files are compared byte for byte, so both key order and value format are fixed.
class MailAccountSettingsTest : public ::testing::Test {
protected:
  MailAccountSettings Load() {
    MailAccountSettings s;
    // This must not survive a load. MissingSectionGivesTheDefaults expects hostName to come back
    // empty even though no [sendMail] section exists.
    s.hostName = "queda de antes";
    // The tests write "[SENDMAIL]" and "[sendMail]" and both are found, so the section name is
    // matched without regard to letter case.
    LoadMailSettings(ini(), "sendMail", s, "/opt/vivi");
    return s;
  }
  std::string ini() const { return tmp.path("tolvsys.ini"); }
  ScratchFolder tmp;
};

TEST_F(MailAccountSettingsTest, MissingSectionGivesTheDefaults) {
  // hostName sits in another section and must not leak into this account.
  tmp.write("tolvsys.ini", "[SYSTEMGT]\nhostName=otro\n");
  const MailAccountSettings s = Load();
  EXPECT_TRUE(s.showInterface);
  EXPECT_TRUE(s.cnxModem);
  EXPECT_TRUE(s.endDisconnect);
  EXPECT_EQ(s.SMTPport, 25);
  EXPECT_EQ(s.serverTimeOut, 60000);
  // Joining the five strings checks in one assertion that all are empty: any non-empty field makes
  // the sum non-empty.
  EXPECT_EQ(s.rasService + s.hostName + s.userId + s.userName + s.userAddress, "");
  // The default log file is the base folder, the section name and ".log": "/opt/vivi" and
  // "sendMail" give "/opt/vivi/sendMail.log".
  EXPECT_EQ(s.logFile, "/opt/vivi/sendMail.log");
}

TEST_F(MailAccountSettingsTest, ReadsEveryKeyWithTheProfileRules) {
  // Each key tests a profile rule. The lower-case "showinterface" still matches. cnxModem=7 reads
  // as true. A non-numeric serverTimeOut falls back to 60000. The second userName line loses to
  // the first.
  tmp.write("tolvsys.ini",
            "[SENDMAIL]\n"
            "showinterface=0\ncnxModem=7\nendDisconnect=0\nrasService=Oficina\n"
            "hostName=correo.tolv.es\nSMTPport=2525\nuserId=pc1\nuserName=Ana Ruiz\n"
            "userAddress=ana@tolv.es\nserverTimeOut=abc\nlogFile=/var/log/vivi.log\n"
            "userName=segunda\n");
  const MailAccountSettings s = Load();
  EXPECT_FALSE(s.showInterface);
  EXPECT_TRUE(s.cnxModem);
  EXPECT_FALSE(s.endDisconnect);
  EXPECT_EQ(s.rasService, "Oficina");
  EXPECT_EQ(s.hostName, "correo.tolv.es");
  EXPECT_EQ(s.SMTPport, 2525);
  EXPECT_EQ(s.userId, "pc1");
  // The first userName in the section wins; "segunda" is ignored.
  EXPECT_EQ(s.userName, "Ana Ruiz");
  EXPECT_EQ(s.userAddress, "ana@tolv.es");
  EXPECT_EQ(s.serverTimeOut, 60000);
  EXPECT_EQ(s.logFile, "/var/log/vivi.log");
}

TEST_F(MailAccountSettingsTest, LongTextsAreCutTo255Bytes) {
  // A 300-byte value comes back cut to 255 bytes.
  tmp.write("tolvsys.ini", "[sendMail]\nuserName=" + std::string(300, 'n') + "\n");
  EXPECT_EQ(Load().userName, std::string(255, 'n'));
}

TEST_F(MailAccountSettingsTest, SaveWritesEveryKeyButTheLogFileInOrder) {
  // cnxModem and endDisconnect keep their defaults, which are saved as 1.
  MailAccountSettings s = DefaultMailSettings("/opt/vivi");
  s.showInterface = false;
  s.rasService = "Oficina";
  s.hostName = "correo.tolv.es";
  s.SMTPport = 587;
  s.userId = "pc1";
  s.userName = "Ana";
  s.userAddress = "ana@tolv.es";
  s.serverTimeOut = 7000;
  // This is set only to show that a save leaves it out.
  s.logFile = "/tmp/no-se-guarda.log";
  ASSERT_TRUE(SaveMailSettings(ini(), "sendMail", s));
  // Booleans are saved as 0 or 1, the keys come in a fixed order, and no logFile key is written.
  EXPECT_EQ(ScratchFolder::read(ini()),
            "[sendMail]\nshowInterface=0\ncnxModem=1\nendDisconnect=1\nrasService=Oficina\n"
            "hostName=correo.tolv.es\nSMTPport=587\nuserId=pc1\nuserName=Ana\nuserAddress=ana@tolv.es\n"
            "serverTimeOut=7000\n");
  MailAccountSettings back = Load();
  // Because the log file was never saved, it reloads as the default built from the base folder.
  EXPECT_EQ(back.logFile, "/opt/vivi/sendMail.log");
  EXPECT_EQ(back.hostName, s.hostName);
  EXPECT_EQ(back.SMTPport, s.SMTPport);
  EXPECT_EQ(back.serverTimeOut, s.serverTimeOut);
  EXPECT_FALSE(back.showInterface);
}

TEST_F(MailAccountSettingsTest, AHandWrittenLogFileSurvivesSaves) {
  tmp.write("tolvsys.ini", "[sendMail]\nlogFile=/srv/envios.log\nhostName=viejo\n");
  // Three load, edit and save rounds rewrite hostName each time but must keep the hand-written
  // logFile line.
  for (int i = 0; i < 3; ++i) {
    MailAccountSettings s = Load();
    s.hostName = "nuevo" + std::to_string(i);
    s.logFile = "/otro.log";
    ASSERT_TRUE(SaveMailSettings(ini(), "sendMail", s));
  }
  const MailAccountSettings s = Load();
  EXPECT_EQ(s.logFile, "/srv/envios.log");
  EXPECT_EQ(s.hostName, "nuevo2");
}

TEST_F(MailAccountSettingsTest, SaveThatCannotWriteSaysSo) {
  MailAccountSettings s = DefaultMailSettings("/opt/vivi");
  // A line break in a value would write a second key into the file. The save refuses it and
  // returns false.
  s.userName = "Ana\nhostName=intruso";
  EXPECT_FALSE(SaveMailSettings(ini(), "sendMail", s));
  // A save into a folder that does not exist also returns false.
  EXPECT_FALSE(SaveMailSettings(tmp.path("no/existe/tolvsys.ini"), "sendMail", DefaultMailSettings("")));
}

}  // namespace
}  // namespace tolv
