// Dial-up decisions over NetworkManager, with a stand-in nmcli on PATH that
// records its calls and answers from files the test writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include <string>
#include <vector>

#include "FakeSmtpServer.h"
#include "mail/SendSession.h"
#include "mail/SendSessionWindow.h"
#include "mail/dialup/DialUpEntries.h"
#include "mail/dialup/EmsRASError.h"
#include "mail/dialup/TmsRas.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::FakeSmtpServer;
using testing::ScopedEnvironment;
using testing::ScratchFolder;

class DialUpTest : public ::testing::Test {
protected:
  // bin_ is declared before path_, so the folder exists when its dir() is read here. PATH puts
  // that folder ahead of the system ones, so the nmcli written there shadows any other.
  DialUpTest() : path_("PATH", bin_.dir() + ":/usr/bin:/bin") {}

  // Puts the stand-in on PATH with the phonebook and the active connections.
  void Install(const std::string& profiles, const std::string& active = "", int upExit = 0,
               const std::string& upMessage = "") {
    const std::string d = bin_.dir();
    bin_.write("profiles", profiles);
    bin_.write("active", active);
    bin_.write("up-message", upMessage);
    const std::string script =
        "#!/bin/sh\n"
        "echo \"$*\" >> '" + d + "calls'\n"
        "case \"$*\" in\n"
        "  '-t -f NAME connection show') cat '" + d + "profiles' ;;\n"
        "  '-t -f NAME connection show --active') cat '" + d + "active' ;;\n"
        "  *'connection up'*) cat '" + d + "up-message'; exit " + std::to_string(upExit) + " ;;\n"
        "esac\n";
    ::chmod(bin_.write("nmcli", script).c_str(), 0755);
  }
  // The calls that change something (show calls only read).
  std::vector<std::string> Changes() const {
    std::vector<std::string> out;
    std::string text = ScratchFolder::read(bin_.path("calls"));
    // The script writes each call with echo, so each recorded call is one newline-ended line.
    for (std::size_t at = 0; at < text.size();) {
      const auto end = text.find('\n', at);
      const std::string call = text.substr(at, end - at);
      if (call.find("connection show") == std::string::npos) out.push_back(call);
      at = end + 1;
    }
    return out;
  }

  ScratchFolder bin_;
  ScopedEnvironment path_;
};

// With PATH holding only the empty folder, nmcli cannot be found. The stale "vieja" entry is
// cleared and SetService keeps no name. Connect counts as connected without owning anything, and
// HangUp of an unowned connection fires no OnDisconnected.
TEST_F(DialUpTest, WithoutNmcliThePhonebookIsEmptyAndTheConnectionIsThere) {
  const ScopedEnvironment empty("PATH", bin_.dir());
  std::vector<std::string> list = {"vieja"};
  ListDialUpEntries(list);
  EXPECT_TRUE(list.empty());
  TmsRas ras;
  ras.SetService("Oficina");
  EXPECT_EQ(ras.Service(), "");
  ras.Connect();
  EXPECT_TRUE(ras.Connected());
  EXPECT_FALSE(ras.Owned());
  int disconnected = 0;
  ras.OnDisconnected = [&] { ++disconnected; };
  ras.HangUp();
  EXPECT_EQ(disconnected, 0);
}

TEST_F(DialUpTest, PhonebookListsTheProfilesInOrder) {
  // The profile list escapes ':' as "\:", and listing removes the escape. SetService matches
  // "casa:2" regardless of case and stores the phonebook's spelling. A name not listed leaves
  // Service empty.
  Install("Oficina\nCasa\\:2\nM\xF3vil\n");
  std::vector<std::string> list;
  ListDialUpEntries(list);
  EXPECT_EQ(list, (std::vector<std::string>{"Oficina", "Casa:2", "M\xF3vil"}));
  TmsRas ras;
  ras.SetService("casa:2");
  EXPECT_EQ(ras.Service(), "Casa:2");
  ras.SetService("Otra");
  EXPECT_EQ(ras.Service(), "");
}

// An unknown name behaves like having no nmcli: connected, not owned, and no up or down call
// recorded.
TEST_F(DialUpTest, NameMissingFromThePhonebookDialsNothing) {
  Install("Oficina\n");
  TmsRas ras;
  ras.SetService("Otra");
  ras.Connect();
  EXPECT_TRUE(ras.Connected());
  EXPECT_FALSE(ras.Owned());
  EXPECT_TRUE(Changes().empty());
}

// A profile already listed as active is taken over, not dialled, so Owned is false and Handle is
// its name. Only after SetOwned(true) does HangUp bring it down.
TEST_F(DialUpTest, ConnectionAlreadyUpIsAdoptedAndSurvivesUnlessOwned) {
  for (const bool endDisconnect : {false, true}) {
    Install("Oficina\nCasa\n", "Casa\nOficina\n");
    TmsRas ras;
    ras.SetService("Oficina");
    ras.Connect();
    EXPECT_TRUE(ras.Connected());
    EXPECT_FALSE(ras.Owned());
    EXPECT_EQ(ras.Handle(), "Oficina");
    if (endDisconnect) ras.SetOwned(true);
    ras.HangUp();
    EXPECT_EQ(Changes(), endDisconnect ? std::vector<std::string>{"connection down id Oficina"}
                                       : std::vector<std::string>{});
    EXPECT_FALSE(ras.Connected());
    // Clears the record between passes, so the second pass's Changes sees only its own calls.
    std::remove(bin_.path("calls").c_str());
  }
}

// An inactive profile is dialled with the default 120-second wait. Three status texts arrive in
// order, the connection is owned, and HangUp brings it down and fires OnDisconnected once.
TEST_F(DialUpTest, DialledConnectionReportsProgressAndIsHungUp) {
  Install("Oficina\n");
  TmsRas ras;
  std::vector<std::string> status;
  int disconnected = 0;
  ras.OnStatusChange = [&](const std::string& s) { status.push_back(s); };
  ras.OnDisconnected = [&] { ++disconnected; };
  ras.SetService("Oficina");
  ras.Connect();
  EXPECT_TRUE(ras.Connected());
  EXPECT_TRUE(ras.Owned());
  EXPECT_EQ(status, (std::vector<std::string>{"Inicializando...", "Marcando ...", "Conectado con Exito"}));
  ras.HangUp();
  EXPECT_EQ(Changes(), (std::vector<std::string>{"--wait 120 connection up id Oficina", "connection down id Oficina"}));
  EXPECT_EQ(disconnected, 1);
}

// With exit status 4 the error carries that status as its code and nmcli's message without its
// newline. Connect brings the failed dial down itself, so the later HangUp adds no call and fires
// no OnDisconnected.
TEST_F(DialUpTest, FailedDialIsHungUpAndCarriesNmclisText) {
  Install("Oficina\n", "", 4, "Error: Connection activation failed: no carrier\n");
  TmsRas ras;
  int disconnected = 0;
  ras.OnDisconnected = [&] { ++disconnected; };
  ras.SetService("Oficina");
  try {
    ras.Connect();
    ADD_FAILURE() << "no error";
  } catch (const EmsRASError& e) {
    EXPECT_EQ(e.Code(), 4);
    EXPECT_STREQ(e.what(), "Error: Connection activation failed: no carrier");
  }
  EXPECT_FALSE(ras.Connected());
  EXPECT_EQ(Changes(), (std::vector<std::string>{"--wait 120 connection up id Oficina", "connection down id Oficina"}));
  ras.HangUp();
  EXPECT_EQ(Changes().size(), 2u);
  EXPECT_EQ(disconnected, 0);
}

// With exit status 3 Connect reports the time-out text. TimeOut 5 becomes --wait 5. Unlike the
// failed dial, Connect makes no down call here; the later HangUp makes it.
TEST_F(DialUpTest, DialThatTimesOutIsLeftToTheFinalHangUp) {
  Install("Oficina\n", "", 3);
  TmsRas ras;
  ras.TimeOut = 5;
  ras.SetService("Oficina");
  // The inner try checks the text and rethrows, so EXPECT_THROW still checks the type.
  EXPECT_THROW(
      {
        try {
          ras.Connect();
        } catch (const EmsRASError& e) {
          EXPECT_STREQ(e.what(), "Operacion excede tiempo de espera");
          throw;
        }
      },
      EmsRASError);
  EXPECT_EQ(Changes(), std::vector<std::string>{"--wait 5 connection up id Oficina"});
  ras.HangUp();
  EXPECT_EQ(Changes().back(), "connection down id Oficina");
}

// Without dial-up nothing asks nmcli, so a hanging or slow nmcli cannot hold a send.
TEST_F(DialUpTest, WithoutDialUpNmcliIsNeverRun) {
  // Even with a matching active profile and endDisconnect set, cnxModem false sends the mail with
  // no nmcli call recorded.
  Install("Oficina\n", "Oficina\n");
  FakeSmtpServer server({"220 listo", "250 hola", "250 ok", "250 ok", "250 ok", "354 adelante", "250 aceptado",
                         "221 adios"});
  MailAccountSettings s;
  s.cnxModem = false;
  s.endDisconnect = true;
  s.rasService = "Oficina";
  s.hostName = "127.0.0.1";
  s.SMTPport = server.port();
  s.userId = "pc1";
  s.userAddress = "ana@tolv.es";
  MailMessage m;
  m.To = {"luis@tolv.es"};
  RecordingSessionWindow window;
  EXPECT_TRUE(RunSendSession(s, m, window, "Vivi").sent);
  EXPECT_EQ(ScratchFolder::read(bin_.path("calls")), "");
}

// This script hangs only on the --active query and ignores SIGTERM. Connect ends it after 10
// seconds, so the test takes at least that long, and no up call follows the failure.
TEST_F(DialUpTest, NmcliThatHangsIsEndedAndTheErrorSaysSo) {
  Install("Oficina\n");
  // The query of the active connections never answers and ignores SIGTERM.
  const std::string d = bin_.dir();
  const std::string script =
      "#!/bin/sh\n"
      "echo \"$*\" >> '" + d + "calls'\n"
      "case \"$*\" in\n"
      "  *--active*) trap '' TERM; while :; do sleep 1; done ;;\n"
      "  *) cat '" + d + "profiles' ;;\n"
      "esac\n";
  ::chmod(bin_.write("nmcli", script).c_str(), 0755);
  TmsRas ras;
  ras.SetService("Oficina");
  try {
    ras.Connect();
    ADD_FAILURE() << "no error";
  } catch (const EmsRASError& e) {
    EXPECT_STREQ(e.what(), "nmcli no termin\xF3 en 10 s y se detuvo");
  }
  EXPECT_TRUE(Changes().empty());
}

TEST(RasStateText, FixedTextsForTheKnownStates) {
  EXPECT_EQ(RasStateText(0), "Inicializando...");
  for (const int s : {2, 3, 4}) EXPECT_EQ(RasStateText(s), "Marcando ...");
  // The "a" is a separate literal because "\xF1a" would be read as a single hex escape.
  for (const int s : {5, 19}) EXPECT_EQ(RasStateText(s), "Verificando Usuario y Contrase\xF1" "a");
  EXPECT_EQ(RasStateText(14), "Usuario y Contrase\xF1" "a verificados correctamente");
  EXPECT_EQ(RasStateText(21), "Logging on to Network");
  EXPECT_EQ(RasStateText(kRasConnected), "Conectado con Exito");
  EXPECT_EQ(RasStateText(1), "");
}

// The session dials before it connects, and a failed dial still lets it try the server.
TEST_F(DialUpTest, SessionDialsLogsAndHangsUpWhatItDialled) {
  // One pass dials successfully and one fails. Both must still send, since a failed dial is only
  // logged before the session connects to the server. The lower-case service name is matched as at
  // 494.
  for (const int upExit : {0, 4}) {
    Install("Oficina\n", "", upExit, upExit ? "Error: sin portadora\n" : "");
    FakeSmtpServer server({"220 listo", "250 hola", "250 ok", "250 ok", "250 ok", "354 adelante", "250 aceptado",
                           "221 adios"});
    MailAccountSettings s;
    s.cnxModem = true;
    s.endDisconnect = false;
    s.rasService = "oficina";
    s.hostName = "127.0.0.1";
    s.SMTPport = server.port();
    s.userId = "pc1";
    s.userAddress = "ana@tolv.es";
    s.serverTimeOut = 5000;
    MailMessage m;
    m.To = {"luis@tolv.es"};
    m.Subject = "Ventas";
    RecordingSessionWindow window;
    const SendSessionOutcome o = RunSendSession(s, m, window, "Vivi");
    EXPECT_TRUE(o.sent) << upExit;
    std::vector<std::string> texts;
    // Log lines carry a prefix ending in " -> ", and only the text after it is compared.
    for (const std::string& line : o.log) texts.push_back(line.substr(line.find(" -> ") + 4));
    const std::vector<std::string> dialled = {"Inicializando...", "Marcando ...", "Conectado con Exito",
                                              "Conectado con: 127.0.0.1"};
    const std::vector<std::string> failed = {"Inicializando...", "Marcando ...",
                                             "Fallo en conexi\xF3n RAS: Error: sin portadora", "Conectado con: 127.0.0.1"};
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 4), upExit ? failed : dialled);
    const std::vector<std::string> end = {"Desconectando de 127.0.0.1", "Desconectado de: 127.0.0.1",
                                          "Desconexi\xF3n de Oficina"};
    if (upExit == 0) {
      // Only the successful dial is checked for the closing texts, which end with hanging up the
      // dialled profile even though endDisconnect is false.
      EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()), end);
    }
    // Both passes record one up and one down. After a failed dial the down call comes from
    // Connect, as at 559.
    EXPECT_EQ(Changes(), (std::vector<std::string>{"--wait 120 connection up id Oficina", "connection down id Oficina"}));
    std::remove(bin_.path("calls").c_str());
  }
}

}  // namespace
}  // namespace tolv
