// trfconv send with a login: every refusal comes before anything is dialled or
// connected, with a Spanish line and exit 1, and no password reaches a server
// that offers a login without encryption.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/SecureSmtpServer.h"

namespace tolv {
namespace {

using namespace testing;

const std::string kVentas = std::string(TOLV_SOURCE_DIR) + "/samples/ventas.trf";

// SetUp skips the test when the SMTP test server cannot run, then makes test certificates and the
// config/tolv and mail folders in the scratch folder.
class TrfconvSecureSend : public ::testing::Test {
protected:
  void SetUp() override {
    if (!SmtpSinkAvailable()) GTEST_SKIP() << "python3-aiosmtpd is not installed (tools/dev.sh installs it)";
    ASSERT_TRUE(MakeTestCertificates(scratch_));
    std::filesystem::create_directories(scratch_.path("config/tolv"));
    std::filesystem::create_directories(scratch_.path("mail"));
  }

  void Account(int port, const std::string& security, const std::string& user) {
    scratch_.write("config/tolv/tolvsys.ini",
                   "[sendMail]\ncnxModem=0\nhostName=127.0.0.1\nSMTPport=" + std::to_string(port) +
                       "\nuserId=pc1\nuserName=Ana\nuserAddress=ana@tolv.test\nserverTimeOut=20000\n"
                       "security=" + security + "\nauthUser=" + user + "\nlogFile=" + scratch_.path("envio.log") +
                       "\n");
  }

  // Recipient and subject are fixed, and the extra arguments go last. The session bus points at a
  // socket path that nothing creates, so the keyring has no password to give, and SSL_CERT_FILE
  // names the test CA, so the "server" certificate is trusted and the "rogue" one is not.
  Outcome Send(std::vector<std::string> extra) {
    std::vector<std::string> argv{TRFCONV_PATH, "send", kVentas, "--to", "luis@tolv.test", "--subject", "Ventas"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    // No secret service: the keyring has nothing to give.
    return WaitProcess(StartProcess(argv,
                                    EnvironmentWith({"XDG_CONFIG_HOME=" + scratch_.path("config"),
                                                     "PATH=/usr/bin:/bin",
                                                     "DBUS_SESSION_BUS_ADDRESS=unix:path=" + scratch_.path("no-bus"),
                                                     "SSL_CERT_FILE=" + scratch_.path("certs/ca.pem")}),
                                    scratch_.path("out"), scratch_.path("err")),
                       scratch_.path("out"), scratch_.path("err"));
  }

  // Writes kSecurePassword and a newline, then sets the mode: 0644 lets any user read the file,
  // 0600 only its owner.
  std::string PasswordFile(const char* name, mode_t mode) {
    const std::string p = scratch_.write(name, std::string(kSecurePassword) + "\n");
    ::chmod(p.c_str(), mode);
    return p;
  }

  ScratchFolder scratch_;
};

TEST_F(TrfconvSecureSend, EachRefusalComesBeforeTheServerIsContacted) {
  // A server that would take a login in the clear: nothing may reach it.
  const int port = FreePort();
  // This server would take a login without encryption; the checks after the loop show that it got
  // no login and no message, and that no log was opened.
  const auto server = StartSecureServer(scratch_, "plainauth", port);
  ASSERT_TRUE(server->ready());
  const std::string shared = PasswordFile("compartida", 0644);
  const std::string own = PasswordFile("propia", 0600);
  struct Case {
    const char* security;
    const char* user;
    std::vector<std::string> extra;
    std::string err;
  } cases[] = {
      {"0", kSecureUser, {"--password-file", own},
       "trfconv: No se envía la contraseña sin cifrar: elija STARTTLS o SSL/TLS\n"},
      {"1", kSecureUser, {"--password-file", shared},
       "trfconv: Archivo de contraseña no admitido: " + shared +
           " (debe ser un archivo normal que solo su dueño pueda leer)\n"},
      {"2", kSecureUser, {}, "trfconv: Falta la contraseña de ana@tolv.test en 127.0.0.1\n"},
      {"7", "", {}, "trfconv: Cifrado no válido: 7\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    Account(port, c.security, c.user);
    const Outcome o = Send(c.extra);
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err, c.err);
    // Whatever the refusal, stderr never shows the password.
    EXPECT_EQ(o.err.find(kSecurePassword), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(scratch_.path("mail/auth")));
  EXPECT_FALSE(std::filesystem::exists(scratch_.path("mail/1.eml")));
  EXPECT_FALSE(std::filesystem::exists(scratch_.path("envio.log"))) << "no session was started";
}

TEST_F(TrfconvSecureSend, LogsInThroughStartTlsAndTlsOrRefusesClearly) {
  struct Case {
    const char* mode;
    const char* security;
    const char* certificate;
    // 64L << 20 is 64 MiB, far above the sample; 1000 bytes is below it, so the login succeeds
    // while the message is refused.
    long sizeLimit;
    const char* password;
    int code;
    std::string err;   // a line of stderr; empty: none at all
    std::string auth;  // the server's record of login attempts
    bool delivered;
  } cases[] = {
      {"starttls", "1", "server", 64L << 20, kSecurePassword, 0, "", "PLAIN ana@tolv.test ok\n", true},
      {"tls", "2", "server", 64L << 20, kSecurePassword, 0, "", "PLAIN ana@tolv.test ok\n", true},
      {"starttls", "1", "server", 64L << 20, "otra", 1,
       "trfconv: Fallo en conexión 127.0.0.1: Usuario o contraseña incorrectos para ana@tolv.test en 127.0.0.1\n",
       "PLAIN ana@tolv.test bad\n", false},
      {"tls", "2", "rogue", 64L << 20, kSecurePassword, 1,
       "trfconv: Fallo en conexión 127.0.0.1: El certificado del servidor 127.0.0.1 no es de confianza: ", "", false},
      {"starttls", "1", "rogue", 64L << 20, kSecurePassword, 1,
       "trfconv: Fallo en conexión 127.0.0.1: El certificado del servidor 127.0.0.1 no es de confianza: ", "", false},
      // AUTH offered on a connection that cannot be encrypted: no password goes out.
      {"plainauth", "1", "server", 64L << 20, kSecurePassword, 1,
       "trfconv: Fallo en conexión 127.0.0.1: El servidor 127.0.0.1 no ofrece STARTTLS: no se puede cifrar la "
       "conexión\n",
       "", false},
      {"starttls", "1", "server", 1000, kSecurePassword, 1,
       "trfconv: Fallo al enviar: El mensaje (0,0 MB) supera el tamaño que admite el servidor (0,0 MB)\n",
       "PLAIN ana@tolv.test ok\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.certificate + " " + c.password + " " + std::to_string(c.sizeLimit));
    // Clears the mail folder and the log, so each case's login record, delivery and log belong to
    // that case alone.
    std::filesystem::remove_all(scratch_.path("mail"));
    std::filesystem::create_directories(scratch_.path("mail"));
    std::filesystem::remove(scratch_.path("envio.log"));
    const int port = FreePort();
    const auto server = StartSecureServer(scratch_, c.mode, port, c.certificate, c.sizeLimit);
    ASSERT_TRUE(server->ready());
    Account(port, c.security, kSecureUser);
    // The password file is written anew for each case with mode 0600, the owner-only mode the
    // first test requires.
    const std::string file = scratch_.write("clave", std::string(c.password) + "\n");
    ::chmod(file.c_str(), 0600);
    const Outcome o = Send({"--password-file", file});
    // The server is finished before its mail folder is read.
    server->Finish();
    EXPECT_EQ(o.code, c.code) << o.err;
    if (c.err.empty()) {
      EXPECT_EQ(o.err, "");
    } else {
      EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
    }
    EXPECT_EQ(ScratchFolder::read(scratch_.path("mail/auth")), c.auth);
    EXPECT_EQ(std::filesystem::exists(scratch_.path("mail/1.eml")), c.delivered);
    if (c.delivered) {
      EXPECT_NE(ScratchFolder::read(scratch_.path("mail/1.eml")).find("Subject: Ventas"), std::string::npos);
    }
    const std::string log = ScratchFolder::read(scratch_.path("envio.log"));
    // Every case here opens a session, so the log is never empty, yet neither the log nor stderr
    // may hold the password used.
    EXPECT_NE(log, "");
    EXPECT_EQ(log.find(c.password), std::string::npos) << "the log shows no password";
    EXPECT_EQ(o.err.find(c.password), std::string::npos);
  }
}

}  // namespace
}  // namespace tolv
