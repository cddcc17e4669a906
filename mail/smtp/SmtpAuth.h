#pragma once
// What a server's EHLO reply offers, the AUTH exchanges built from it, and the
// texts of the refusals around a login. Every line that carries a password is
// a SecretText and is logged only through its log text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SecretText.h"

namespace tolv {

struct EhloOffer {
  bool startTls = false;
  bool authPlain = false;
  bool authLogin = false;
  std::uint64_t sizeLimit = 0;  // 0: the server states no limit
};

// Reads the keywords of a whole EHLO reply ("250-SIZE 10240000" ... "250 STARTTLS");
// the first line (the server's name) is no keyword.
EhloOffer ParseEhloReply(std::string_view reply);

enum class AuthMechanism { None, Plain, Login };
// PLAIN when offered, else LOGIN, else none.
AuthMechanism ChooseAuth(const EhloOffer& offer);

// One command of a login and the reply code that lets it go on.
struct AuthStep {
  SecretText line;      // without CR LF
  std::string logText;  // what the log shows instead
  int expect = 0;
};
std::vector<AuthStep> AuthExchange(AuthMechanism mechanism, std::string_view user, std::string_view password);

// Base64 in one line, as AUTH wants it.
SecretText Base64Line(std::string_view bytes);

// The refusal before MAIL FROM when the message is larger than the server admits; empty when it fits.
std::string SizeRefusal(std::uint64_t messageBytes, const EhloOffer& offer);
// "12,0 MB": megabytes of 1,048,576 bytes with one decimal.
std::string MegabytesText(std::uint64_t bytes);

inline constexpr std::string_view kPlainPasswordRefusal =
    "No se env\xED" "a la contrase\xF1" "a sin cifrar: elija STARTTLS o SSL/TLS";
std::string WrongLoginText(std::string_view user, std::string_view server);
std::string MissingPasswordText(std::string_view user, std::string_view server);
std::string PasswordPromptText(std::string_view user, std::string_view server);

}  // namespace tolv
