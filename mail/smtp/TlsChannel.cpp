/*
 * Wraps one OpenSSL client session over a socket the caller has already connected. The constructor
 * sets up the context, the session and the host check, and then Handshake must run before Read and
 * Write, with Close last. Each of those SSL calls goes through Drive, which hands every want-read
 * or want-write to the caller's SocketWait and then retries. The only ways out are a positive
 * result, an ESockError built from the OpenSSL error queue, or whatever the wait throws.
 */
#include "mail/smtp/TlsChannel.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <climits>

#include "mail/smtp/ESockError.h"

namespace tolv {

namespace {

struct CtxFree {
  void operator()(SSL_CTX* c) const { SSL_CTX_free(c); }
};
struct SslFree {
  void operator()(SSL* s) const { SSL_free(s); }
};

// The 16-byte buffer fits both address families; this choice decides between the address check and
// the name check.
bool IsIpAddress(const std::string& host) {
  unsigned char buffer[16];
  return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

// The first queued OpenSSL error as text, and the queue emptied.
std::string TakeSslError() {
  const unsigned long code = ERR_get_error();
  // Only the first error is reported; the rest of the queue is dropped so that a later
  // SSL_get_error is not misled.
  ERR_clear_error();
  // A code of 0 means OpenSSL queued nothing, which here follows a connection that just ended, so
  // the fixed text is returned instead.
  if (code == 0) return "conexi\xF3" "n cerrada por el servidor";
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

// Several verify codes share one reason; any code not listed gives nullptr.
const char* VerifyReason(long result) {
  switch (result) {
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
      return "el certificado est\xE1" " firmado por \xE9" "l mismo";
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
      return "la cadena termina en una autoridad que no es de confianza";
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
      return "lo emite una autoridad desconocida";
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CRL_HAS_EXPIRED:
      return "el certificado ha caducado";
    case X509_V_ERR_CERT_NOT_YET_VALID:
      return "el certificado a\xFA" "n no es v\xE1" "lido";
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      return "el certificado es de otro servidor";
    case X509_V_ERR_CERT_REVOKED:
      return "el certificado est\xE1" " revocado";
    case X509_V_ERR_CERT_SIGNATURE_FAILURE:
    case X509_V_ERR_CERT_CHAIN_TOO_LONG:
      return "la firma del certificado no es v\xE1" "lida";
    case X509_V_ERR_INVALID_PURPOSE:
    case X509_V_ERR_INVALID_CA:
      return "el certificado no sirve para un servidor";
    case X509_V_ERR_CA_KEY_TOO_SMALL:
    case X509_V_ERR_EE_KEY_TOO_SMALL:
    case X509_V_ERR_CA_MD_TOO_WEAK:
      return "el certificado usa una clave o una firma demasiado d\xE9" "bil";
    default:
      return nullptr;
  }
}

}  // namespace

// A code VerifyReason does not list gives the fixed prefix, then the code in decimal and OpenSSL's
// own description in parentheses.
std::string UntrustedCertificateText(std::string_view host, long verifyResult) {
  const char* reason = VerifyReason(verifyResult);
  std::string text = "El certificado del servidor " + std::string(host) + " no es de confianza: ";
  if (reason != nullptr) return text + reason;
  return text + "error de verificaci\xF3" "n " + std::to_string(verifyResult) + " (" +
         X509_verify_cert_error_string(verifyResult) + ")";
}

struct TlsChannel::Session {
  std::unique_ptr<SSL_CTX, CtxFree> ctx;
  std::unique_ptr<SSL, SslFree> ssl;
};

TlsChannel::TlsChannel(int fd, std::string host) : session_(std::make_unique<Session>()), host_(std::move(host)) {
  // Each setup failure throws at once; anything already created is freed by session_'s deleters as
  // the constructor unwinds.
  const auto fail = [this](const char* what) {
    throw ESockError("No se pudo preparar la conexi\xF3" "n cifrada con " + host_ + " (" + what + "): " + TakeSslError());
  };
  session_->ctx.reset(SSL_CTX_new(TLS_client_method()));
  SSL_CTX* ctx = session_->ctx.get();
  if (ctx == nullptr) fail("contexto");
  SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  // With SSL_VERIFY_PEER and no callback, SSL_connect fails when the chain does not verify.
  SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
  if (SSL_CTX_set_default_verify_paths(ctx) != 1) fail("almac\xE9" "n de certificados");
  // A partial write's buffer may be rebuilt by the caller between tries.
  SSL_CTX_set_mode(ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  // SMTP ends its own data; a server that drops the line without a goodbye has just closed it.
  SSL_CTX_set_options(ctx, SSL_OP_IGNORE_UNEXPECTED_EOF);

  session_->ssl.reset(SSL_new(ctx));
  SSL* ssl = session_->ssl.get();
  if (ssl == nullptr || SSL_set_fd(ssl, fd) != 1) fail("sesi\xF3" "n");
  X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
  if (IsIpAddress(host_)) {
    // A name is sent only for a name: SNI carries no addresses.
    if (X509_VERIFY_PARAM_set1_ip_asc(param, host_.c_str()) != 1) fail("direcci\xF3" "n");
  } else {
    // A wildcard matches only a whole leftmost label, never part of one.
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    if (X509_VERIFY_PARAM_set1_host(param, host_.c_str(), host_.size()) != 1 ||
        SSL_set_tlsext_host_name(ssl, host_.c_str()) != 1)
      fail("nombre del servidor");
  }
}

TlsChannel::~TlsChannel() = default;

int TlsChannel::Drive(const std::function<int()>& step, const SocketWait& wait) {
  for (;;) {
    // The queue is cleared before every try because SSL_get_error reads it too, and a leftover
    // entry would turn a plain want-read into a failure.
    ERR_clear_error();
    const int result = step();
    if (result > 0) return result;
    // SSL_write can ask to read and SSL_read can ask to write, so both waits are handled for every
    // step.
    switch (SSL_get_error(session_->ssl.get(), result)) {
      case SSL_ERROR_WANT_READ:
        wait(POLLIN);
        break;
      case SSL_ERROR_WANT_WRITE:
        wait(POLLOUT);
        break;
      default:
        return result;
    }
  }
}

void TlsChannel::Handshake(const SocketWait& wait) {
  SSL* ssl = session_->ssl.get();
  if (Drive([ssl] { return SSL_connect(ssl); }, wait) > 0) return;
  // A refused certificate shows up only as a generic handshake error, so the verify result is
  // checked first to give the real reason.
  const long verify = SSL_get_verify_result(ssl);
  if (verify != X509_V_OK) {
    ERR_clear_error();
    throw ESockError(UntrustedCertificateText(host_, verify));
  }
  throw ESockError("No se pudo establecer la conexi\xF3" "n cifrada con " + host_ + ": " + TakeSslError());
}

bool TlsChannel::Read(std::string& into, const SocketWait& wait) {
  SSL* ssl = session_->ssl.get();
  char buffer[16384];
  const int n = Drive([ssl, &buffer] { return SSL_read(ssl, buffer, sizeof buffer); }, wait);
  if (n > 0) {
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  // Only a close from the peer returns false; SSL_OP_IGNORE_UNEXPECTED_EOF makes a bare drop of
  // the line report the same way.
  if (SSL_get_error(ssl, n) == SSL_ERROR_ZERO_RETURN) return false;
  throw ESockError("Error en la conexi\xF3" "n cifrada con " + host_ + ": " + TakeSslError());
}

std::size_t TlsChannel::Write(std::string_view bytes, const SocketWait& wait) {
  if (bytes.empty()) return 0;
  SSL* ssl = session_->ssl.get();
  // SSL_write takes an int, so each call sends at most INT_MAX bytes; WriteAll sends the rest in
  // later calls.
  const int size = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
  // Every retry inside Drive passes the same pointer and length, which is what OpenSSL expects
  // after a want-write.
  const int n = Drive([ssl, bytes, size] { return SSL_write(ssl, bytes.data(), size); }, wait);
  if (n > 0) return static_cast<std::size_t>(n);
  throw ESockError("Error en la conexi\xF3" "n cifrada con " + host_ + ": " + TakeSslError());
}

// If Write accepts 40000 of 100000 bytes, the next call gets the remaining 60000. A non-empty
// Write either returns at least 1 or throws, so the loop never spins on 0.
void TlsChannel::WriteAll(std::string_view bytes, const SocketWait& wait) {
  while (!bytes.empty()) bytes.remove_prefix(Write(bytes, wait));
}

void TlsChannel::Close() {
  // One try: the socket is non-blocking and the peer's answer is not needed.
  ERR_clear_error();
  // The result is ignored. The errors are cleared afterwards so they cannot affect a later SSL
  // call on this thread.
  SSL_shutdown(session_->ssl.get());
  ERR_clear_error();
}

bool TlsChannel::HasBuffered() const { return SSL_pending(session_->ssl.get()) > 0; }

}  // namespace tolv
