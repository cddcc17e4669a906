// trfconv send against a real SMTP server (Python's aiosmtpd) on 127.0.0.1:
// the received message is read back with Python's standard MIME parser.
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"


namespace tolv {
namespace {

using testing::ScratchFolder;

const std::string kVentas = std::string(TOLV_SOURCE_DIR) + "/samples/ventas.trf";
const std::string kSink = std::string(TOLV_SOURCE_DIR) + "/tests/tools/smtp_sink.py";

// The Debian package installs aiosmtpd for the system's Python.
std::string Python() { return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

using testing::Outcome;

// Runs argv with extra environment entries; stdout and stderr go to files.
Outcome RunProgram(std::vector<std::string> argv, const std::vector<std::string>& extraEnv,
                   const ScratchFolder& scratch) {
  const std::string outPath = scratch.path("stdout"), errPath = scratch.path("stderr");
  return testing::WaitProcess(
      testing::StartProcess(std::move(argv), testing::EnvironmentWith(extraEnv), outPath, errPath),
      outPath, errPath);
}

int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof a;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
  ::close(fd);
  return ntohs(a.sin_port);
}

// The sink server, running while the object lives; it ends when its input closes.
class SmtpSink {
public:
  SmtpSink(int port, const std::string& folder) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[1]);
      ::close(out[0]);
      const std::string python = Python(), p = std::to_string(port);
      ::execlp(python.c_str(), python.c_str(), kSink.c_str(), p.c_str(), folder.c_str(), nullptr);
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    char ready[6] = {};
    ready_ = ::read(out[0], ready, 5) == 5 && std::string(ready) == "ready";
    ::close(out[0]);
  }
  ~SmtpSink() {
    if (input_ >= 0) ::close(input_);
    if (pid_ > 0) {
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
  bool ready() const { return ready_; }

private:
  pid_t pid_ = -1;
  int input_ = -1;
  bool ready_ = false;
};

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
