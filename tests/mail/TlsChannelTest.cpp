// The TLS channel and the login exchanges against a real aiosmtpd server on
// 127.0.0.1: TLS from the first byte and after STARTTLS, a right and a wrong
// password, an untrusted or foreign certificate, and a peer that never answers.
#include "mail/smtp/TlsChannel.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <openssl/x509_vfy.h>

#include "mail/smtp/ESockError.h"
#include "mail/smtp/SmtpAuth.h"
#include "support/SecureSmtpServer.h"

namespace tolv {
namespace {

using namespace testing;

// A non-blocking socket connected to 127.0.0.1:port, closed with the object.
class Socket {
public:
  // Connects while the socket still blocks, so connected() is final once the constructor returns;
  // only then is O_NONBLOCK set, so every later read and write goes through the SocketWait.
  explicit Socket(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  }
  // Closes the descriptor even when the connect failed.
  ~Socket() { ::close(fd_); }
  int fd() const { return fd_; }
  bool connected() const { return connected_; }

private:
  int fd_;
  bool connected_ = false;
};

// The caller's poll() loop: a deadline over the whole operation.
SocketWait WaitUntil(int fd, std::chrono::steady_clock::time_point deadline) {
  // The channel calls this with the poll events it needs; the time left is worked out again on
  // each call, so the deadline bounds the whole operation: with 300 ms and a first wait of 200 ms,
  // the next poll gets at most 100 ms.
  return [fd, deadline](short events) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd, events, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) == 0)
      throw ESockError("Socket readln aborted");
  };
}

// Each call starts a fresh ten seconds from now.
SocketWait TenSeconds(int fd) { return WaitUntil(fd, std::chrono::steady_clock::now() + std::chrono::seconds(10)); }

// A whole reply read through the channel ("250-..." lines up to "250 ...").
std::string Reply(TlsChannel& tls, std::string& input, const SocketWait& wait) {
  for (;;) {
    // Scans the complete lines already buffered; the first whose fourth character is a space ends
    // the reply, which is cut from input with the lines before it, leaving any later bytes for the
    // next reply.
    std::size_t start = 0;
    for (std::size_t end; (end = input.find("\r\n", start)) != std::string::npos; start = end + 2)
      if (end - start >= 4 && input[start + 3] == ' ') {
        std::string reply = input.substr(0, end + 2);
        input.erase(0, end + 2);
        return reply;
      }
    // When Read returns false, whatever is buffered is returned as it stands, possibly empty.
    if (!tls.Read(input, wait)) return input;
  }
}

// The same over the plain socket, before STARTTLS.
std::string PlainReply(int fd) {
  // Reads one byte at a time so nothing past the reply is taken from the socket; after STARTTLS
  // the following bytes belong to the TLS handshake.
  std::string input;
  char c;
  while (input.size() < 4096) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0 || ::read(fd, &c, 1) != 1) break;
    input += c;
    // Searching from size-3 skips the CRLF just read and finds the start of the last line: for
    // "250-a\r\n250 b\r\n" (14 bytes) it finds 5, so at is 7 and input[10] is the space.
    const std::size_t lineStart = input.rfind("\r\n", input.size() - 3);
    const std::size_t at = lineStart == std::string::npos ? 0 : lineStart + 2;
    // Six bytes is the least a final line can be: three digits, the separator and CRLF.
    if (c == '\n' && input.size() - at >= 6 && input[at + 3] == ' ') break;
  }
  return input;
}

void PlainSend(int fd, const std::string& line) {
  const std::string bytes = line + "\r\n";
  // A failed ASSERT in a void helper returns only from the helper, not from the test.
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

std::string Command(TlsChannel& tls, std::string& input, std::string_view line, const SocketWait& wait) {
  tls.WriteAll(std::string(line) + "\r\n", wait);
  return Reply(tls, input, wait);
}

// Runs the login; the code of the last reply.
int Login(TlsChannel& tls, std::string& input, AuthMechanism mechanism, const char* password, const SocketWait& wait) {
  // Sends each step of the exchange, stops at the first reply whose code is not the one that step
  // expects, and returns the last code read, or 0 if there were no steps.
  int code = 0;
  for (AuthStep& step : AuthExchange(mechanism, kSecureUser, password)) {
    // The code is the first three characters of the reply; std::stoi throws if they are not
    // digits, as with an empty reply.
    code = std::stoi(Command(tls, input, step.line.view(), wait).substr(0, 3));
    if (code != step.expect) break;
  }
  return code;
}

class TlsChannelTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!SmtpSinkAvailable()) GTEST_SKIP() << "python3-aiosmtpd is not installed (tools/dev.sh installs it)";
    // The certificates are made fresh in the scratch folder for every test.
    ASSERT_TRUE(MakeTestCertificates(scratch_)) << "openssl could not make the test certificates";
    // The server writes its login log under mail, which AuthLog reads.
    std::filesystem::create_directories(scratch_.path("mail"));
    // Points SSL_CERT_FILE at the test authority so the server's certificate is trusted; held in a
    // member so it lasts the whole test and a test can replace it.
    trust_ = std::make_unique<ScopedEnvironment>("SSL_CERT_FILE", scratch_.path("certs/ca.pem"));
  }

  std::string AuthLog() const { return ScratchFolder::read(scratch_.path("mail/auth")); }

  ScratchFolder scratch_;
  std::unique_ptr<ScopedEnvironment> trust_;
};

TEST_F(TlsChannelTest, ImplicitTlsLogsInWithPlainOrLoginAndRefusesAWrongPassword) {
  const int port = FreePort();
  const auto server = StartSecureServer(scratch_, "tls", port);
  ASSERT_TRUE(server->ready());
  struct Case {
    AuthMechanism mechanism;
    const char* password;
    int code;
    const char* logged;
  } cases[] = {
      {AuthMechanism::Plain, kSecurePassword, 235, "PLAIN ana@tolv.test ok\n"},
      {AuthMechanism::Login, kSecurePassword, 235, "LOGIN ana@tolv.test ok\n"},
      {AuthMechanism::Plain, "otra", 535, "PLAIN ana@tolv.test bad\n"},
  };
  std::string expectedLog;
  for (const Case& c : cases) {
    // Each case uses a new connection to the same running server, so the server's log grows case
    // by case.
    const Socket socket(port);
    ASSERT_TRUE(socket.connected());
    const SocketWait wait = TenSeconds(socket.fd());
    TlsChannel tls(socket.fd(), "localhost");
    // In the tls mode the handshake comes first, so even the 220 greeting arrives through the
    // channel.
    tls.Handshake(wait);
    std::string input;
    EXPECT_EQ(Reply(tls, input, wait).substr(0, 4), "220 ");
    const EhloOffer offer = ParseEhloReply(Command(tls, input, "EHLO pc1", wait));
    EXPECT_TRUE(offer.authPlain && offer.authLogin);
    // 235 is a login accepted and 535 one refused.
    EXPECT_EQ(Login(tls, input, c.mechanism, c.password, wait), c.code);
    EXPECT_EQ(Command(tls, input, "QUIT", wait).substr(0, 3), "221");
    tls.Close();
    expectedLog += c.logged;
  }
  // Every attempt, the refused one too, is logged once and in order.
  EXPECT_EQ(AuthLog(), expectedLog);
}

TEST_F(TlsChannelTest, StartTlsUpgradesThePlainConnectionThenOffersTheLogin) {
  const int port = FreePort();
  const auto server = StartSecureServer(scratch_, "starttls", port);
  ASSERT_TRUE(server->ready());
  const Socket socket(port);
  ASSERT_TRUE(socket.connected());
  EXPECT_EQ(PlainReply(socket.fd()).substr(0, 4), "220 ");
  PlainSend(socket.fd(), "EHLO pc1");
  const EhloOffer plain = ParseEhloReply(PlainReply(socket.fd()));
  EXPECT_TRUE(plain.startTls);
  EXPECT_FALSE(plain.authPlain || plain.authLogin) << "the server must not offer a login before TLS";
  PlainSend(socket.fd(), "STARTTLS");
  // After the plain 220 the same descriptor is wrapped; PlainReply left no handshake bytes unread.
  EXPECT_EQ(PlainReply(socket.fd()).substr(0, 4), "220 ");

  // The wait is made only now, so the ten seconds start at the handshake.
  const SocketWait wait = TenSeconds(socket.fd());
  TlsChannel tls(socket.fd(), "localhost");
  tls.Handshake(wait);
  std::string input;
  // A second EHLO is needed after the upgrade; this offer no longer lists STARTTLS.
  const EhloOffer secured = ParseEhloReply(Command(tls, input, "EHLO pc1", wait));
  EXPECT_FALSE(secured.startTls);
  // With this server's offer ChooseAuth picks Plain.
  ASSERT_EQ(ChooseAuth(secured), AuthMechanism::Plain);
  EXPECT_EQ(Login(tls, input, AuthMechanism::Plain, kSecurePassword, wait), 235);
  EXPECT_EQ(Command(tls, input, "MAIL FROM:<ana@tolv.test>", wait).substr(0, 3), "250");
  EXPECT_EQ(AuthLog(), "PLAIN ana@tolv.test ok\n");
}

TEST_F(TlsChannelTest, ACertificateThatFailsIsRefusedWithTheHostAndTheReasonBeforeAnythingIsSent) {
  const int port = FreePort();
  // The rogue server presents a certificate from an authority the test does not trust.
  const auto rogue = StartSecureServer(scratch_, "tls", port, "rogue");
  ASSERT_TRUE(rogue->ready());
  const int otherPort = FreePort();
  const auto trusted = StartSecureServer(scratch_, "tls", otherPort);
  ASSERT_TRUE(trusted->ready());
  struct Case {
    int port;
    const char* host;
    const char* text;
  } cases[] = {
      {port, "localhost",
       "El certificado del servidor localhost no es de confianza: lo emite una autoridad desconocida"},
      {otherPort, "mail.otro.test",
       "El certificado del servidor mail.otro.test no es de confianza: el certificado es de otro servidor"},
      {otherPort, "127.0.0.2",
       "El certificado del servidor 127.0.0.2 no es de confianza: el certificado es de otro servidor"},
  };
  for (const Case& c : cases) {
    const Socket socket(c.port);
    ASSERT_TRUE(socket.connected());
    TlsChannel tls(socket.fd(), c.host);
    try {
      tls.Handshake(TenSeconds(socket.fd()));
      // Reaching this line means the handshake accepted the certificate.
      ADD_FAILURE() << c.host << " was trusted";
    } catch (const ESockError& e) {
      EXPECT_EQ(std::string(e.what()), c.text);
    }
  }
  // The right name and address of the trusted certificate pass.
  for (const char* host : {"localhost", "127.0.0.1"}) {
    const Socket socket(otherPort);
    TlsChannel tls(socket.fd(), host);
    EXPECT_NO_THROW(tls.Handshake(TenSeconds(socket.fd()))) << host;
  }
}

TEST_F(TlsChannelTest, WithoutTheTestAuthorityTheSystemStoreDoesNotTrustTheServer) {
  // SSL_CERT_FILE now names the rogue authority instead of the test one, so the server's
  // certificate must fail.
  trust_ = std::make_unique<ScopedEnvironment>("SSL_CERT_FILE", scratch_.path("certs/rogue-ca.pem"));
  const int port = FreePort();
  const auto server = StartSecureServer(scratch_, "tls", port);
  ASSERT_TRUE(server->ready());
  const Socket socket(port);
  TlsChannel tls(socket.fd(), "localhost");
  EXPECT_THROW(tls.Handshake(TenSeconds(socket.fd())), ESockError);
}

TEST(TlsChannelDeadline, APeerThatNeverAnswersEndsAtTheCallersDeadline) {
  // A listening socket that accepts nothing: the client's hello goes unanswered.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // sin_port is still 0 from a{}, so the kernel picks the port and getsockname reads it back.
  socklen_t size = sizeof a;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &size);
  {
    // The connect completes through the listen backlog even though nothing is ever accepted.
    const Socket socket(ntohs(a.sin_port));
    ASSERT_TRUE(socket.connected());
    TlsChannel tls(socket.fd(), "localhost");
    const auto start = std::chrono::steady_clock::now();
    // Handshake must end by the wait's exception once the 300 ms pass, not hang.
    EXPECT_THROW(tls.Handshake(WaitUntil(socket.fd(), start + std::chrono::milliseconds(300))), ESockError);
    // Cancel: the caller's wait throws at once.
    TlsChannel again(socket.fd(), "localhost");
    // A wait that throws at once stands for a cancel; its exception must come out of Handshake
    // unchanged.
    EXPECT_THROW(again.Handshake([](short) { throw ESockError("Socket readln aborted"); }), ESockError);
  }
  ::close(listener);
}

TEST(UntrustedCertificateText, NamesTheReasonInSpanish) {
  struct Case {
    long result;
    const char* reason;
  } cases[] = {
      {X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT, "el certificado est\xE1" " firmado por \xE9" "l mismo"},
      {X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN, "la cadena termina en una autoridad que no es de confianza"},
      {X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY, "lo emite una autoridad desconocida"},
      {X509_V_ERR_CERT_HAS_EXPIRED, "el certificado ha caducado"},
      {X509_V_ERR_CERT_NOT_YET_VALID, "el certificado a\xFA" "n no es v\xE1" "lido"},
      {X509_V_ERR_HOSTNAME_MISMATCH, "el certificado es de otro servidor"},
      {X509_V_ERR_CERT_REVOKED, "el certificado est\xE1" " revocado"},
      {X509_V_ERR_INVALID_PURPOSE, "el certificado no sirve para un servidor"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UntrustedCertificateText("mail.x", c.result),
              std::string("El certificado del servidor mail.x no es de confianza: ") + c.reason);
  // Anything else still names the host and says what OpenSSL calls it.
  EXPECT_EQ(UntrustedCertificateText("mail.x", X509_V_ERR_PATH_LENGTH_EXCEEDED).rfind(
                "El certificado del servidor mail.x no es de confianza: error de verificaci\xF3" "n 25 (", 0),
            0u);
}

}  // namespace
}  // namespace tolv
