// trfconv send against a real SMTP server (Python's aiosmtpd) on 127.0.0.1:
// the received message is read back with Python's standard MIME parser.
#include <fcntl.h>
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

  void Account(int port) {
    scratch_.write("config/tolv/tolvsys.ini",
                   "[sendMail]\r\ncnxModem=0\r\nhostName=127.0.0.1\r\nSMTPport=" + std::to_string(port) +
                       "\r\nuserId=pc1\r\nuserName=Ana\r\nuserAddress=ana@tolv.es\r\nserverTimeOut=20000\r\n"
                       "logFile=" + scratch_.path("envio.log") + "\r\n");
  }

  Outcome Send(std::vector<std::string> args) {
    args.insert(args.begin(), {TRFCONV_PATH, "send"});
    return RunProgram(args, {"XDG_CONFIG_HOME=" + scratch_.path("config"), "PATH=/usr/bin:/bin"}, scratch_);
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

}  // namespace
}  // namespace tolv
