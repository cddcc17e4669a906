/*
 * Turns a server's EHLO reply into an EhloOffer, picks PLAIN over LOGIN from it, and builds the
 * AUTH commands, whose lines are SecretText and come each with a separate log text. Base64Line
 * serves both exchanges. The refusal and prompt texts around a login are built here too, with
 * sizes shown through MegabytesText with a decimal comma.
 */
#include "mail/smtp/SmtpAuth.h"

#include <openssl/evp.h>

#include <cstdint>

#include "common/CaseFold.h"

namespace tolv {

namespace {

// The words of one line, split at spaces and, for the old "AUTH=LOGIN" form, at '='.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : line) {
    // '=' splits as well, so "AUTH=LOGIN PLAIN" gives AUTH, LOGIN, PLAIN; runs of separators leave
    // no empty words.
    if (c == ' ' || c == '=' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      // ParseEhloReply compares with upper-case keywords, so each character goes through UpperChar
      // here.
      word += UpperChar(c);
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::uint64_t SizeValue(std::string_view digits) {
  std::uint64_t n = 0;
  for (const char c : digits) {
    // Checked before multiplying, so n * 10 + 9 cannot wrap; a non-digit or an oversized value
    // yields 0, which EhloOffer reads as no stated limit ("10M" gives 0).
    if (c < '0' || c > '9' || n > UINT64_MAX / 10 - 9) return 0;
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return n;
}

}  // namespace

EhloOffer ParseEhloReply(std::string_view reply) {
  EhloOffer offer;
  bool first = true;
  while (!reply.empty()) {
    const std::size_t end = reply.find('\n');
    std::string_view line = reply.substr(0, end);
    reply.remove_prefix(end == std::string_view::npos ? reply.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() < 4) continue;
    const bool isFirst = first;
    first = false;
    if (isFirst) continue;
    // substr(4) drops the code and its separator: "250-SIZE 10240000" gives SIZE, 10240000.
    const std::vector<std::string> words = Words(line.substr(4));
    if (words.empty()) continue;
    if (words[0] == "STARTTLS") {
      offer.startTls = true;
    } else if (words[0] == "SIZE") {
      // SIZE without a readable value leaves 0, no limit; a later SIZE line overrides an earlier
      // one.
      offer.sizeLimit = words.size() > 1 ? SizeValue(words[1]) : 0;
    } else if (words[0] == "AUTH") {
      for (std::size_t i = 1; i < words.size(); ++i) {
        offer.authPlain = offer.authPlain || words[i] == "PLAIN";
        offer.authLogin = offer.authLogin || words[i] == "LOGIN";
      }
    }
  }
  return offer;
}

AuthMechanism ChooseAuth(const EhloOffer& offer) {
  if (offer.authPlain) return AuthMechanism::Plain;
  if (offer.authLogin) return AuthMechanism::Login;
  return AuthMechanism::None;
}

SecretText Base64Line(std::string_view bytes) {
  // EVP_EncodeBlock writes 4 characters per 3 bytes and a terminator.
  SecretText out;
  // 144 input bytes, a multiple of 3, give 192 characters plus the terminator, so the chunks join
  // without padding between them into one base64 line.
  char block[4 * 48 + 1];
  while (!bytes.empty()) {
    const std::string_view part = bytes.substr(0, 144);
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(block),
                                  reinterpret_cast<const unsigned char*>(part.data()), static_cast<int>(part.size()));
    out.Append(std::string_view(block, static_cast<std::size_t>(n)));
    bytes.remove_prefix(part.size());
  }
  WipeBytes(block, sizeof block);
  return out;
}

std::vector<AuthStep> AuthExchange(AuthMechanism mechanism, std::string_view user, std::string_view password) {
  std::vector<AuthStep> steps;
  if (mechanism == AuthMechanism::Plain) {
    // RFC 4616: no authorisation identity, NUL, user, NUL, password.
    SecretText credentials(std::string_view("\0", 1));
    credentials.Append(user);
    credentials.Append(std::string_view("\0", 1));
    credentials.Append(password);
    SecretText line("AUTH PLAIN ");
    line.Append(Base64Line(credentials.view()).view());
    // PLAIN is a single command, done when the server answers 235.
    steps.push_back({std::move(line), "AUTH PLAIN ********", 235});
  } else if (mechanism == AuthMechanism::Login) {
    // LOGIN takes three commands: the verb and the user are each answered with 334, the password
    // with 235; the user shows in the log, the password does not.
    steps.push_back({SecretText("AUTH LOGIN"), "AUTH LOGIN", 334});
    steps.push_back({Base64Line(user), std::string(user), 334});
    steps.push_back({Base64Line(password), "********", 235});
  }
  return steps;
}

std::string MegabytesText(std::uint64_t bytes) {
  // Tenths of a megabyte, rounded half up by adding half of 1048576 before dividing: 10240000
  // bytes give 98 tenths, shown as "9,8 MB".
  const std::uint64_t tenths = (bytes * 10 + 524288) / 1048576;
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " MB";
}

std::string SizeRefusal(std::uint64_t messageBytes, const EhloOffer& offer) {
  // A limit of 0 means the server stated none; a size equal to the limit still fits.
  if (offer.sizeLimit == 0 || messageBytes <= offer.sizeLimit) return {};
  return "El mensaje (" + MegabytesText(messageBytes) + ") supera el tama\xF1" "o que admite el servidor (" +
         MegabytesText(offer.sizeLimit) + ")";
}

std::string WrongLoginText(std::string_view user, std::string_view server) {
  // The literal is split after the hex escape so the following "a" is not read as another hex
  // digit of it.
  return "Usuario o contrase\xF1" "a incorrectos para " + std::string(user) + " en " + std::string(server);
}

std::string MissingPasswordText(std::string_view user, std::string_view server) {
  return "Falta la contrase\xF1" "a de " + std::string(user) + " en " + std::string(server);
}

std::string PasswordPromptText(std::string_view user, std::string_view server) {
  return "Contrase\xF1" "a de " + std::string(user) + " en " + std::string(server);
}

}  // namespace tolv
