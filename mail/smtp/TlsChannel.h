#pragma once
// TLS client over a connected non-blocking socket (OpenSSL). TLS 1.2 at
// least, the host name sent (SNI) and checked against the certificate, which
// must chain to the system's trust store (SSL_CERT_FILE / SSL_CERT_DIR name
// another). Every call leaves the waiting to the caller's SocketWait, so
// its poll() loop keeps its deadline, its cancel and the message pump.
// Failures throw ESockError with the text the session logs.
#include <sys/poll.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tolv {

// Waits until the socket has `events` (POLLIN or POLLOUT); throws when the
// wait times out or is cancelled.
using SocketWait = std::function<void(short events)>;

class TlsChannel {
public:
  // Sets up the session for `host` on socket fd; nothing is sent yet.
  TlsChannel(int fd, std::string host);
  ~TlsChannel();
  TlsChannel(const TlsChannel&) = delete;
  TlsChannel& operator=(const TlsChannel&) = delete;

  // Runs the handshake; a certificate that fails refuses the server.
  void Handshake(const SocketWait& wait);
  // Appends at least one received byte to `into`; false when the peer closed.
  bool Read(std::string& into, const SocketWait& wait);
  // Sends some of `bytes` (at least one); the count.
  std::size_t Write(std::string_view bytes, const SocketWait& wait);
  // Sends all of `bytes`.
  void WriteAll(std::string_view bytes, const SocketWait& wait);
  // Says goodbye without waiting for the peer's answer.
  void Close();
  // Bytes already decrypted and waiting: poll() on the socket does not see them.
  bool HasBuffered() const;

private:
  struct Session;
  // Repeats `step` until it stops asking to wait; its SSL result.
  int Drive(const std::function<int()>& step, const SocketWait& wait);
  std::unique_ptr<Session> session_;
  std::string host_;
};

// "El certificado del servidor HOST no es de confianza: REASON", the reason in
// Spanish for an OpenSSL verify result.
std::string UntrustedCertificateText(std::string_view host, long verifyResult);

}  // namespace tolv
