// A whole send session against a scripted peer: what it logs, in which
// order, what the window shows, and what the log file keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "FakeSmtpServer.h"
#include "common/Services.h"
#include "mail/SendSession.h"

#include "common/Win1252.h"
#include "mail/SendSessionWindow.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::FakeSmtpServer;
using testing::ScopedEnvironment;
using testing::ScratchFolder;

// Runs whole send sessions with RunSendSession against a FakeSmtpServer on the loopback address,
// with a RecordingSessionWindow. They check the outcome's sent flag and failures, the time-stamped
// log lines, what the window recorded, the server's transcript and the log file. The fixture
// points PATH at the empty scratch folder, so no program is found on the search path. Run picks up
// the server's port before each session. Texts strips the time stamps and Folded collapses the
// varying packet lines, so whole logs can be compared. These are the scripted replies, one per
// command in order, for a session that succeeds through QUIT.
const std::vector<std::string> kAccepts = {"220 listo", "250 hola", "250 ok", "250 ok", "250 ok",
                                           "354 adelante", "250 aceptado", "221 adios"};

class SendSessionTest : public ::testing::Test {
protected:
  // PATH holds only the scratch folder while the fixture lives.
  SendSessionTest() : noNmcli_("PATH", tmp_.dir()) {
    settings.showInterface = true;
    settings.cnxModem = false;
    settings.hostName = "127.0.0.1";
    settings.userId = "pc1";
    settings.userName = "Ana";
    settings.userAddress = "ana@tolv.es";
    settings.serverTimeOut = 5000;
    settings.logFile = tmp_.path("envio.log");
    message.To = {"luis@tolv.es"};
    message.Subject = "Ventas";
    message.Body = {"Hola"};
  }

  // Runs a session against a peer with the script; keeps the transcript.
  SendSessionOutcome Run(const std::vector<std::string>& script) {
    FakeSmtpServer server(script);
    settings.SMTPport = server.port();
    // The program name "Vivi" ends up as the X-Mailer header, as checked in
    // TypicalSendLogsEveryStepInOrder.
    SendSessionOutcome outcome = RunSendSession(settings, message, window, "Vivi");
    transcript = server.Transcript();
    return outcome;
  }

  // The log lines without their time stamps, which must all be well formed.
  static std::vector<std::string> Texts(const std::vector<std::string>& log) {
    // A line that fails to match is kept whole, so the later comparison still shows it.
    static const std::regex stamp(R"(^\d\d/\d\d/\d{4} - \d\d:\d\d:\d\d -> (.*)$)");
    std::vector<std::string> texts;
    for (const std::string& line : log) {
      std::smatch m;
      EXPECT_TRUE(std::regex_match(line, m, stamp)) << line;
      texts.push_back(m.size() > 1 ? m[1].str() : line);
    }
    return texts;
  }

  // Packet lines vary with the socket: each becomes "Enviados", once in a row.
  static std::vector<std::string> Folded(std::vector<std::string> texts) {
    std::vector<std::string> out;
    for (std::string& t : texts) {
      if (t.starts_with("Enviados: ")) t = "Enviados";
      // Only consecutive packet lines are collapsed. A repeat of any other text stays.
      if (t == "Enviados" && !out.empty() && out.back() == t) continue;
      out.push_back(t);
    }
    return out;
  }

  std::string attachment(const std::string& bytes = "abc") { return tmp_.write("Ventas.trf", bytes); }

  ScratchFolder tmp_;
  ScopedEnvironment noNmcli_;
  MailAccountSettings settings;
  MailMessage message;
  RecordingSessionWindow window;
  std::string transcript;
};

TEST_F(SendSessionTest, TypicalSendLogsEveryStepInOrder) {
  settings.hostName = "localhost";
  // A 100000-byte attachment needs many packets.
  const std::string file = attachment(std::string(100'000, 'v'));
  message.Attachments = {file};
  const SendSessionOutcome o = Run(kAccepts);
  EXPECT_TRUE(o.sent);
  EXPECT_TRUE(o.failures.empty());
  // Encoding happens after "Enviando mensaje" and before "Inicio de Envio".
  EXPECT_EQ(Folded(Texts(o.log)),
            (std::vector<std::string>{"Encontrado Servidor: localhost", "Conectado con: localhost",
                                      "Enviando mensaje : Ventas", file + ": Inicio Codificaci\xF3n",
                                      file + ": Final Codificaci\xF3n", "Inicio de Envio", "Enviados",
                                      "Mensaje Enviado", "Desconectando de localhost",
                                      "Desconectado de: localhost"}));
  // The window memo shows only the connection and message lines, not the encoding or packet lines.
  EXPECT_EQ(window.memo, (std::vector<std::string>{"Encontrado Servidor: localhost", "Conectado con: localhost",
                                                   "Enviando mensaje : Ventas", "Desconectando de localhost",
                                                   "Desconectado de: localhost"}));
  EXPECT_EQ(window.caption, "Enviando Correo de Ana (ana@tolv.es)");
  EXPECT_EQ(window.shown, 1);
  EXPECT_FALSE(window.visible);
  // The last packet line counts every byte of the body, with thousands separators.
  ASSERT_FALSE(window.status.empty());
  // The byte counts use '.' as the thousands separator. The final line must report as many bytes
  // sent as the total.
  static const std::regex packet(R"(Enviados: (\d{1,3}(\.\d{3})*) bytes de (\d{1,3}(\.\d{3})*))");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(window.status.back(), m, packet)) << window.status.back();
  EXPECT_EQ(m[1].str(), m[3].str());
  std::string written;
  // The log file holds each log line converted from Windows-1252 to UTF-8, one per line.
  for (const std::string& line : o.log) written += Win1252ToUtf8(line) + "\n";
  EXPECT_EQ(ScratchFolder::read(settings.logFile), written);
  EXPECT_NE(transcript.find("X-Mailer: Vivi\r\n"), std::string::npos);
}

TEST_F(SendSessionTest, LoginRefusalsComeBeforeAnyConnectionAndTheWindowAsksOnce) {
  // No secret service answers: the password comes from the window or nowhere.
  const ScopedEnvironment noBus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + tmp_.path("no-bus"));
  message.Attachments = {attachment()};
  struct Case {
    int security;
    const char* typed;
    std::vector<std::string> asked;
    std::string failure;
  } cases[] = {
      {0, "clave", {}, "No se env\xED" "a la contrase\xF1" "a sin cifrar: elija STARTTLS o SSL/TLS"},
      {1, "", {"ana@tolv.es en 127.0.0.1"}, "Falta la contrase\xF1" "a de ana@tolv.es en 127.0.0.1"},
      {5, "clave", {}, "Cifrado no v\xE1" "lido: 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    settings.security = c.security;
    settings.authUser = "ana@tolv.es";
    // The window is reset so that `asked` holds only this case's requests.
    window = RecordingSessionWindow();
    window.typedPassword = c.typed;
    const SendSessionOutcome outcome = Run(kAccepts);
    EXPECT_FALSE(outcome.sent);
    EXPECT_EQ(transcript, "") << "nothing reached the server";
    EXPECT_EQ(window.asked, c.asked);
    EXPECT_EQ(outcome.failures, std::vector<std::string>{c.failure});
  }
}

TEST_F(SendSessionTest, HeloRefusedTwiceFailsTheConnectionAndTheSend) {
  message.Attachments = {attachment()};
  // The refused HELO is retried once, and then the connection fails. The attachment is still
  // encoded before the send fails as "Not Connected".
  const SendSessionOutcome o = Run({"220 listo", "550 quien", "550 quien", "221 adios"});
  EXPECT_FALSE(o.sent);
  const std::string file = message.Attachments[0];
  EXPECT_EQ(Texts(o.log),
            (std::vector<std::string>{"Usuario o Password incorrecto.", "Reintentando autentificaci\xF3n ...",
                                      "Desconectado de: 127.0.0.1",
                                      "Fallo en conexi\xF3n 127.0.0.1: Authentication failed",
                                      file + ": Inicio Codificaci\xF3n", file + ": Final Codificaci\xF3n",
                                      "Fallo al enviar: Not Connected", "Desconectando de 127.0.0.1"}));
  // QUIT is still sent after the two refused HELOs.
  EXPECT_EQ(transcript, "HELO pc1\r\nHELO pc1\r\nQUIT\r\n");
}

TEST_F(SendSessionTest, RefusedRecipientIsLoggedAndTheOthersStillGetTheMessage) {
  message.To = {"luis@tolv.es", "Nadie <nadie@tolv.es>"};
  // The refused second recipient is logged and the session goes on to DATA.
  const SendSessionOutcome o = Run({"220 listo", "250 hola", "250 ok", "250 ok", "250 ok", "550 no existe",
                                    "354 adelante", "250 aceptado", "221 adios"});
  EXPECT_TRUE(o.sent);
  const auto texts = Texts(o.log);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "No se Encuentra Destinatario: Nadie <nadie@tolv.es>"),
            texts.end());
  // RCPT TO carries only the bare address, without the display name.
  EXPECT_NE(transcript.find("RCPT TO:<nadie@tolv.es>\r\nDATA\r\n"), std::string::npos);
}

TEST_F(SendSessionTest, HiddenSessionShowsNothingAndStillWritesTheLog) {
  settings.showInterface = false;
  const SendSessionOutcome o = Run(kAccepts);
  EXPECT_TRUE(o.sent);
  EXPECT_EQ(window.shown, 0);
  EXPECT_TRUE(window.memo.empty());
  // A hidden session records only one empty status text.
  EXPECT_EQ(window.status, std::vector<std::string>{""});
  EXPECT_EQ(Folded(Texts(o.log)),
            (std::vector<std::string>{"Conectado con: 127.0.0.1", "Enviando mensaje : Ventas", "Inicio de Envio",
                                      "Enviados", "Mensaje Enviado", "Desconectando de 127.0.0.1",
                                      "Desconectado de: 127.0.0.1"}));
  EXPECT_FALSE(ScratchFolder::read(settings.logFile).empty());
}

TEST_F(SendSessionTest, SameTextTwiceIsShownOnceAndLoggedTwice) {
  // The peer closes instead of answering QUIT: the client hears the close twice.
  std::vector<std::string> script = kAccepts;
  // "<close>" makes the server close the connection instead of replying.
  script.back() = "<close>";
  const SendSessionOutcome o = Run(script);
  const auto texts = Texts(o.log);
  // The window does not repeat a text it has just shown, but the log keeps both lines.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Desconectado de: 127.0.0.1"), 2);
  EXPECT_EQ(std::count(window.memo.begin(), window.memo.end(), "Desconectado de: 127.0.0.1"), 1);
  // No reply to QUIT is a failed disconnection, which fails the session.
  EXPECT_FALSE(o.sent);
  EXPECT_EQ(o.failures, std::vector<std::string>{"Fallo al desconectar de 127.0.0.1: Socket readln aborted"});
}

TEST_F(SendSessionTest, NoRecipientNeverReachesTheClient) {
  message.To.clear();
  message.CC = {"eva@tolv.es"};
  const SendSessionOutcome o = Run(kAccepts);
  EXPECT_FALSE(o.sent);
  EXPECT_EQ(o.failures, std::vector<std::string>{"Mensaje sin Destinatario"});
  // Without a To recipient, the CC alone does not get a MAIL command: HELO is followed directly by
  // QUIT.
  EXPECT_EQ(transcript, "HELO pc1\r\nQUIT\r\n");
}

TEST_F(SendSessionTest, MissingHostOrUserSkipsTheConnection) {
  for (const bool noHost : {true, false}) {
    if (noHost) settings.hostName.clear();
    else settings.userId.clear();
    FakeSmtpServer server(kAccepts);
    settings.SMTPport = server.port();
    const SendSessionOutcome o = RunSendSession(settings, message, window, "Vivi");
    EXPECT_FALSE(o.sent);
    EXPECT_EQ(o.failures, std::vector<std::string>{"Fallo al enviar: Not Connected"});
    EXPECT_EQ(server.Transcript(), "");
    // Nothing connected at all, not merely nothing sent.
    EXPECT_FALSE(server.Accepted());
    // Both fields are restored so that the next round lacks only its own field.
    settings.hostName = "127.0.0.1";
    settings.userId = "pc1";
  }
}

TEST_F(SendSessionTest, MissingSenderAddressIsAnIncompleteHeader) {
  settings.userAddress.clear();
  const SendSessionOutcome o = Run(kAccepts);
  EXPECT_FALSE(o.sent);
  const auto texts = Texts(o.log);
  const auto incomplete = std::find(texts.begin(), texts.end(), "Cabecera Incompleta");
  ASSERT_NE(incomplete, texts.end());
  // The failure line must immediately follow the incomplete-header line.
  EXPECT_EQ(*(incomplete + 1), "Fallo al enviar: Incomplete Header");
}

TEST_F(SendSessionTest, LineBreakInTypedTextIsRefusedBeforeAnythingIsSent) {
  // A CR or LF in any typed field is refused before the server is contacted, naming the field.
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { message.Subject = "Ventas\r\nBcc: todos@tolv.es"; }, "el asunto"},
      {[&] { message.To = {"luis@tolv.es\nRCPT TO:<otro@tolv.es>"}; }, "un destinatario"},
      {[&] { message.BCC = {"x@tolv.es\r"}; }, "un destinatario"},
      {[&] { settings.userName = "Ana\r\nSubject: falso"; }, "el nombre del remitente"},
      {[&] { settings.userAddress = "ana@tolv.es>\r\nRCPT TO:<otro@tolv.es"; }, "la direcci\xF3n del remitente"},
      {[&] { settings.userId = "pc1\r\nMAIL FROM:<x@y>"; }, "el identificador de usuario"},
  };
  for (const auto& [spoil, field] : cases) {
    const MailAccountSettings goodSettings = settings;
    const MailMessage goodMessage = message;
    spoil();
    FakeSmtpServer server(kAccepts);
    settings.SMTPport = server.port();
    const SendSessionOutcome o = RunSendSession(settings, message, window, "Vivi");
    EXPECT_FALSE(o.sent) << field;
    EXPECT_EQ(o.failures,
              std::vector<std::string>{"Salto de l\xEDnea no permitido en " + field + "; no se env\xED" "a nada"});
    EXPECT_FALSE(server.Accepted()) << field;
    EXPECT_EQ(server.Transcript(), "");
    // Settings and message are restored so each case breaks only one field.
    settings = goodSettings;
    message = goodMessage;
  }
}

// What the user typed must reach the server as what it looks like: checked
// before connecting, naming the field.
TEST_F(SendSessionTest, AddressesAndFileNamesThatWouldSayMoreAreRefusedBeforeConnecting) {
  // 250 characters before "@tolv.es" make a 258-character address, too long to accept.
  const std::string longAddress = std::string(250, 'a') + "@tolv.es";
  // The refused addresses carry text after the ">", or two addresses in one entry. A NUL is shown
  // as "\x00", and an ESC in a file name as "\x1B".
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { message.To = {"luis@tolv.es", longAddress}; },
       "Direcci\xF3n no v\xE1lida en Para: " + longAddress},
      {[&] { message.To = {"g@tolv.es> NOTIFY=SUCCESS"}; },
       "Direcci\xF3n no v\xE1lida en Para: g@tolv.es> NOTIFY=SUCCESS"},
      {[&] { message.CC = {"Eva <eva@tolv.es>, Mal <mal@tolv.es>"}; },
       "Direcci\xF3n no v\xE1lida en Copia: Eva <eva@tolv.es>, Mal <mal@tolv.es>"},
      {[&] { message.BCC = {std::string("x\0y@tolv.es", 11)}; },
       "Direcci\xF3n no v\xE1lida en Copia Oculta: x\\x00y@tolv.es"},
      {[&] { settings.userAddress = "ana@tolv.es> SIZE=1"; },
       "Direcci\xF3n no v\xE1lida en E-Mail del Usuario: ana@tolv.es> SIZE=1"},
      {[&] { message.Attachments = {tmp_.write("x\x1B[2J.trf", "x")}; },
       "Nombre de archivo adjunto no permitido: x\\x1B[2J.trf"},
  };
  for (const auto& [spoil, refusal] : cases) {
    const MailAccountSettings goodSettings = settings;
    const MailMessage goodMessage = message;
    spoil();
    FakeSmtpServer server(kAccepts);
    settings.SMTPport = server.port();
    const SendSessionOutcome o = RunSendSession(settings, message, window, "Vivi");
    EXPECT_FALSE(o.sent) << refusal;
    EXPECT_EQ(o.failures, std::vector<std::string>{refusal});
    EXPECT_EQ(server.Transcript(), "") << refusal;
    settings = goodSettings;
    message = goodMessage;
  }
}

TEST_F(SendSessionTest, AllocationFailureSaysSoInSpanish) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer ends the program on a failed allocation";
#endif
  // A huge sparse attachment: the message cannot be held in memory. Only
  // where the kernel refuses what it cannot give (heuristic overcommit).
  if (ScratchFolder::read("/proc/sys/vm/overcommit_memory") != "0\n") GTEST_SKIP() << "overcommit is not heuristic";
  const std::string huge = tmp_.write("enorme.trf", "");
  std::error_code ec;
  // 1 << 39 bytes is 512 GiB, created sparse.
  std::filesystem::resize_file(huge, std::uintmax_t{1} << 39, ec);
  if (ec) GTEST_SKIP() << "no room for a sparse file of 512 GiB: " << ec.message();
  message.Attachments = {huge};
  const SendSessionOutcome o = Run(kAccepts);
  EXPECT_FALSE(o.sent);
  EXPECT_EQ(o.failures, std::vector<std::string>{"Fallo en envio de correo: Memoria insuficiente"});
}

TEST_F(SendSessionTest, LogFileHoldsOnlyTheLastSessionInUtf8) {
  // The earlier session's line must be replaced, not kept.
  tmp_.write("envio.log", "linea de una sesion anterior\n");
  message.Subject = "Informe del a\xF1o";
  const SendSessionOutcome o = Run(kAccepts);
  std::string written;
  for (const std::string& line : o.log) written += Win1252ToUtf8(line) + "\n";
  EXPECT_EQ(ScratchFolder::read(settings.logFile), written);
  EXPECT_NE(written.find("-> Enviando mensaje : Informe del a\xC3\xB1o\n"), std::string::npos) << written;

  // Without a log file nothing is written; an unwritable one changes nothing.
  settings.logFile.clear();
  EXPECT_TRUE(Run(kAccepts).sent);
  // The file left by the earlier run is unchanged.
  EXPECT_EQ(ScratchFolder::read(tmp_.path("envio.log")), written);
  settings.logFile = tmp_.path("no/existe/envio.log");
  // A log file that cannot be written does not fail the send.
  EXPECT_TRUE(Run(kAccepts).sent);
}

// A pump that tries to start a second session while the first one waits.
class SecondSendServices : public ServiceProvider {
public:
  SecondSendServices(const MailAccountSettings& s, const MailMessage& m)
      : settings_(s), message_(m) {}
  // This runs while the first session waits for the server. It acts only on the first call,
  // records whether a session is running, and tries a second send.
  void processMessages() override {
    if (tried) return;
    tried = true;
    runningSeen = SendSessionRunning();
    secondSent = RunSendSession(settings_, message_, second, "Vivi").sent;
  }
  bool tried = false;
  bool runningSeen = false;
  bool secondSent = true;
  RecordingSessionWindow second;

private:
  const MailAccountSettings& settings_;
  const MailMessage& message_;
  ServicesRegistration registered_{this};
};

TEST_F(SendSessionTest, ASecondSendDuringASessionOnlyBringsItToTheFront) {
  const SecondSendServices services(settings, message);
  const SendSessionOutcome o = Run(kAccepts);
  EXPECT_TRUE(o.sent);
  EXPECT_TRUE(services.tried);
  EXPECT_TRUE(services.runningSeen);
  EXPECT_FALSE(services.secondSent);
  // The second send brings the running session's window to the front once and never shows its own
  // window.
  EXPECT_EQ(window.fronted, 1);
  EXPECT_EQ(services.second.shown, 0);
  // Once the session is over, no session is reported as running.
  EXPECT_FALSE(SendSessionRunning());
}

}  // namespace
}  // namespace tolv
