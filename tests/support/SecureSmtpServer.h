#pragma once
// An aiosmtpd server with STARTTLS, TLS from the first byte or a plain login
// (tests/tools/smtp_secure.py), serving certificates made for the test by
// tests/tools/make_test_certs.sh; the test trusts their authority through SSL_CERT_FILE.
#include <cstdlib>
#include <memory>
#include <string>

#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "support/SmtpSink.h"

namespace tolv::testing {

inline constexpr const char* kSecureUser = "ana@tolv.test";
inline constexpr const char* kSecurePassword = "s3cr3to-Ñ";

// The test authority and the certificates in scratch's folder "certs"; false when openssl is missing.
inline bool MakeTestCertificates(const ScratchFolder& scratch) {
  const std::string command = "mkdir -p '" + scratch.path("certs") + "' && sh '" + std::string(TOLV_SOURCE_DIR) +
                              "/tests/tools/make_test_certs.sh' '" + scratch.path("certs") + "'";
  return std::system(command.c_str()) == 0;
}

// mode: "starttls", "tls" or "plainauth"; certificate: "server" or "rogue".
inline std::unique_ptr<PythonPeer> StartSecureServer(const ScratchFolder& scratch, const std::string& mode,
                                                       int port, const std::string& certificate = "server",
                                                       long sizeLimit = 64L * 1024 * 1024) {
  return std::make_unique<PythonPeer>(
      "smtp_secure.py",
      std::vector<std::string>{mode, std::to_string(port), scratch.path("mail"),
                               scratch.path("certs/" + certificate + ".pem"),
                               scratch.path("certs/" + certificate + ".key"), kSecureUser, kSecurePassword,
                               std::to_string(sizeLimit)});
}

}  // namespace tolv::testing
