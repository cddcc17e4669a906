// trfconv send against a real SMTP server (Python's aiosmtpd) on 127.0.0.1:
// the received message is read back with Python's standard MIME parser.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"
#include "support/SmtpSink.h"


namespace tolv {
namespace {

using testing::FreePort;
using testing::Python;
using testing::PythonPeer;
using testing::ScratchFolder;
using testing::SmtpSink;

const std::string kVentas = std::string(TOLV_SOURCE_DIR) + "/samples/ventas.trf";

using testing::Outcome;

// Runs argv with extra environment entries; stdout and stderr go to files.
Outcome RunProgram(std::vector<std::string> argv, const std::vector<std::string>& extraEnv,
                   const ScratchFolder& scratch) {
  const std::string outPath = scratch.path("stdout"), errPath = scratch.path("stderr");
  return testing::WaitProcess(
      testing::StartProcess(std::move(argv), testing::EnvironmentWith(extraEnv), outPath, errPath),
      outPath, errPath);
}

class TrfconvSend : public ::testing::Test {
protected:
  void SetUp() override {
    const Outcome probe = RunProgram({Python(), "-c", "import aiosmtpd"}, {}, scratch_);
    if (probe.code != 0)
      GTEST_SKIP() << "python3-aiosmtpd is not installed (tools/dev.sh installs it); no real SMTP server to send to";
    std::filesystem::create_directories(scratch_.path("config/tolv"));
    std::filesystem::create_directories(scratch_.path("mail"));
  }

  void Account(int port, int timeOut = 20000) { Account(std::to_string(port), timeOut); }
  void Account(const std::string& port, int timeOut) {
    scratch_.write("config/tolv/tolvsys.ini",
                   "[sendMail]\r\ncnxModem=0\r\nhostName=127.0.0.1\r\nSMTPport=" + port +
                       "\r\nuserId=pc1\r\nuserName=Ana\r\nuserAddress=ana@tolv.es\r\nserverTimeOut=" +
                       std::to_string(timeOut) + "\r\nlogFile=" + scratch_.path("envio.log") + "\r\n");
  }

  std::vector<std::string> SendArgs(std::vector<std::string> args) {
    args.insert(args.begin(), {TRFCONV_PATH, "send"});
    return args;
  }
  std::vector<std::string> SendEnvironment() {
    return testing::EnvironmentWith({"XDG_CONFIG_HOME=" + scratch_.path("config"), "PATH=/usr/bin:/bin"});
  }
  Outcome Send(std::vector<std::string> args) {
    const std::string outPath = scratch_.path("stdout"), errPath = scratch_.path("stderr");
    return testing::WaitProcess(testing::StartProcess(SendArgs(std::move(args)), SendEnvironment(), outPath, errPath),
                                outPath, errPath);
  }

  ScratchFolder scratch_;
};

TEST_F(TrfconvSend, DeliversTheReportThatAParserReadsBackByteForByte) {
  const int port = FreePort();
  const SmtpSink sink(port, scratch_.path("mail"));
  ASSERT_TRUE(sink.ready());
  Account(port);
  scratch_.write("cuerpo.txt", "Buenos días,\r\nadjunto el informe del año.\r\n.\r\n");
  const Outcome sent = Send({kVentas, "--to", "luis@tolv.es;Eva <eva@tolv.es>", "--bcc", "jefe@tolv.es",
                             "--subject", "Informe del año", "--body", scratch_.path("cuerpo.txt")});
  ASSERT_EQ(sent.code, 0) << sent.err;
  EXPECT_EQ(sent.err, "");
  EXPECT_EQ(ScratchFolder::read(scratch_.path("mail/1.env")), "ana@tolv.es\nluis@tolv.es\neva@tolv.es\njefe@tolv.es\n");

  const std::string reader =
      "import email, email.policy, sys\n"
      "m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.default)\n"
      "parts = list(m.iter_attachments())\n"
      "open(sys.argv[2], 'wb').write(parts[0].get_content())\n"
      "print(m['subject'])\n"
      "print(parts[0].get_filename())\n"
      "print(m['to'])\n"
      "print('bcc' in m)\n"
      "sys.stdout.write(m.get_body(('plain',)).get_content())\n";
  const Outcome parsed =
      RunProgram({Python(), "-c", reader, scratch_.path("mail/1.eml"), scratch_.path("adjunto")}, {}, scratch_);
  ASSERT_EQ(parsed.code, 0) << parsed.err;
  EXPECT_EQ(parsed.out,
            "Informe del año\nventas.trf\nluis@tolv.es, Eva <eva@tolv.es>\nFalse\n"
            // The line end before a boundary belongs to the boundary (RFC 2046).
            "Buenos días,\nadjunto el informe del año.\n.");
  EXPECT_EQ(ScratchFolder::read(scratch_.path("adjunto")), ScratchFolder::read(kVentas));
  const std::string log = ScratchFolder::read(scratch_.path("envio.log"));
  EXPECT_NE(log.find("-> Mensaje Enviado\n"), std::string::npos) << log;
}

TEST_F(TrfconvSend, FailsWithTheFailingLogLinesWhenNothingIsDelivered) {
  Account(FreePort());
  const Outcome o = Send({kVentas, "--to", "luis@tolv.es", "--subject", "Ventas"});
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.err,
            "trfconv: Fallo al Conectar con: 127.0.0.1\n"
            "trfconv: Fallo en conexión 127.0.0.1: Connection Failed\n"
            "trfconv: Fallo al enviar: Not Connected\n");
  const Outcome missing = Send({scratch_.path("no-existe.trf"), "--to", "luis@tolv.es", "--subject", "Ventas"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("no existe el archivo"), std::string::npos);
}

// One scenario of tests/tools/smtp_hostile_peer.py against the real trfconv.
struct HostileCase {
  std::string scenario;
  int timeOut;                      // serverTimeOut, ms
  int code;                         // trfconv's exit code
  std::string err;                  // all of stderr, or a part of it when `errPart`
  bool errPart;
  std::string transcript;           // what the peer received; "*" when it does not matter
};

const std::string kUpToMail = "HELO pc1\r\nRSET\r\nMAIL FROM:<ana@tolv.es>\r\n";

TEST_F(TrfconvSend, HostilePeersNeitherHangNorPassForSuccess) {
  const std::vector<HostileCase> cases = {
      // A greeting trickled a byte a second, or replies that never end, are due within the time-out.
      {"trickle", 1000, 1, "Socket readln aborted", true, "*"},
      {"endless-slow", 1000, 1, "trfconv: Fallo en conexi\xC3\xB3n 127.0.0.1: Socket readln aborted\n", true, "*"},
      // Without a time-out, endless continuation lines still end.
      {"endless", 0, 1, "Respuesta del servidor demasiado larga", true, "*"},
      // A multi-line refusal keeps the dialogue in step, and the refusal is told.
      {"refuse-rcpt", 20000, 3,
       "trfconv: Destinatario rechazado: eva@tolv.es: 550-5.1.1 El buz\xC3\xB3n no existe. 550 5.1.1 Compruebe la "
       "direcci\xC3\xB3n\n",
       false, "*"},
      {"bad-code:55000 no", 20000, 1, "trfconv: Fallo al enviar: Respuesta del servidor no v\xC3\xA1lida: 55000 no\n",
       true, kUpToMail},
      {"bad-code:5 no", 20000, 1, "Respuesta del servidor no v\xC3\xA1lida: 5 no\n", true, kUpToMail},
      {"bad-code:-554", 20000, 1, "Respuesta del servidor no v\xC3\xA1lida: -554\n", true, kUpToMail},
      {"bad-code:65786", 20000, 1, "Respuesta del servidor no v\xC3\xA1lida: 65786\n", true, kUpToMail},
      {"bad-code:199 casi", 20000, 1, "Respuesta del servidor no v\xC3\xA1lida: 199 casi\n", true, kUpToMail},
      {"mixed-codes", 20000, 1, "Respuesta del servidor no v\xC3\xA1lida: 550 otra\n", true, kUpToMail},
      {"close-in-data", 20000, 1, "trfconv: Fallo al enviar: ", true, "*"},
      // Server text reaches the terminal with its controls visible: no cursor moves, no overwritten line.
      {"controls", 20000, 1,
       "trfconv: Fallo al enviar: 554 Direcci\xC3\xB3n ^[[2Jmal^G^@^Mmensaje enviado correctamente\n", true, "*"},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.scenario);
    const int port = FreePort();
    PythonPeer peer("smtp_hostile_peer.py", {std::to_string(port), c.scenario, scratch_.path("received")});
    ASSERT_TRUE(peer.ready());
    Account(port, c.timeOut);
    const Outcome o = Send({kVentas, "--to", "luis@tolv.es;eva@tolv.es", "--subject", "Ventas"});
    peer.Finish();
    EXPECT_EQ(o.code, c.code) << o.err;
    if (c.errPart) {
      EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
    } else {
      EXPECT_EQ(o.err, c.err);
    }
    EXPECT_EQ(o.err.find_first_of(std::string("\x1B\x07\r\0", 4)), std::string::npos) << o.err;
    if (c.transcript != "*") {
      EXPECT_EQ(ScratchFolder::read(scratch_.path("received")), c.transcript);
    }
    const std::string log = ScratchFolder::read(scratch_.path("envio.log"));
    EXPECT_EQ(log.find_first_of(std::string("\x1B\x07\r\0", 4)), std::string::npos) << log;
  }
}

TEST_F(TrfconvSend, InterruptedSendWritesTheLogSoFarAndEndsBySignal) {
  const int port = FreePort();
  PythonPeer peer("smtp_hostile_peer.py", {std::to_string(port), "silent", scratch_.path("received")});
  ASSERT_TRUE(peer.ready());
  Account(port, 0);  // no time-out: only the signal ends the wait
  scratch_.write("envio.log", "13/12/2026 - 06:00:00 -> Mensaje Enviado\n");
  const std::string outPath = scratch_.path("stdout"), errPath = scratch_.path("stderr");
  const pid_t pid = testing::StartProcess(SendArgs({kVentas, "--to", "luis@tolv.es", "--subject", "Ventas"}),
                                          SendEnvironment(), outPath, errPath);
  // The peer has greeted and keeps silent; trfconv waits for the HELO reply.
  ::usleep(1'500'000);
  ::kill(pid, SIGINT);
  const Outcome o = testing::WaitProcess(pid, outPath, errPath);
  EXPECT_EQ(o.signal, SIGINT) << o.err;
  const std::string log = ScratchFolder::read(scratch_.path("envio.log"));
  EXPECT_EQ(log.find("Mensaje Enviado"), std::string::npos) << log;
  EXPECT_NE(log.find("-> Fallo en conexi\xC3\xB3n 127.0.0.1: Socket readln aborted\n"), std::string::npos) << log;
  EXPECT_TRUE(log.ends_with("-> Env\xC3\xADo interrumpido\n")) << log;
}

TEST_F(TrfconvSend, ReadOnlyLogStaysAsItIs) {
  const int port = FreePort();
  const SmtpSink sink(port, scratch_.path("mail"));
  ASSERT_TRUE(sink.ready());
  Account(port);
  scratch_.write("envio.log", "guardado\n");
  ASSERT_EQ(::chmod(scratch_.path("envio.log").c_str(), 0444), 0);
  const Outcome o = Send({kVentas, "--to", "luis@tolv.es", "--subject", "Ventas"});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(ScratchFolder::read(scratch_.path("envio.log")), "guardado\n");
}

TEST_F(TrfconvSend, PortOutsideTheRangeIsRefusedBeforeConnecting) {
  const int port = FreePort();
  const SmtpSink sink(port, scratch_.path("mail"));
  ASSERT_TRUE(sink.ready());
  // port + 65536 used to wrap round onto the sink's port.
  for (const int bad : {port + 65536, 0, -1}) {
    Account(std::to_string(bad), 20000);
    const Outcome o = Send({kVentas, "--to", "luis@tolv.es", "--subject", "Ventas"});
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err, "trfconv: Puerto no v\xC3\xA1lido: " + std::to_string(bad) + "\n");
  }
  EXPECT_FALSE(std::filesystem::exists(scratch_.path("mail/1.eml")));
}

}  // namespace
}  // namespace tolv
