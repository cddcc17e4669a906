// What an EHLO reply offers, the login lines built from it, the size check
// and the texts of the refusals around a login.
#include "mail/smtp/SmtpAuth.h"

#include <gtest/gtest.h>

namespace tolv {
namespace {

TEST(ParseEhloReply, ReadsTheKeywordsOfAWholeReply) {
  struct Case {
    const char* reply;
    bool startTls, plain, login;
    std::uint64_t size;
  } cases[] = {
      {"250-mail.x Hola\r\n250-SIZE 10485760\r\n250-8BITMIME\r\n250-STARTTLS\r\n250 AUTH LOGIN PLAIN\r\n", true,
       true, true, 10485760},
      {"250-mail.x\r\n250-auth login\r\n250 size\r\n", false, false, true, 0},
      // The old form some servers still send beside the standard one.
      {"250-mail.x\r\n250-AUTH=LOGIN\r\n250 PIPELINING\r\n", false, false, true, 0},
      {"250-mail.x\r\n250-AUTH CRAM-MD5 XOAUTH2\r\n250 SIZE 0\r\n", false, false, false, 0},
      // The first line is the server's name, never a keyword; a bare number is no SIZE.
      {"250-STARTTLS AUTH PLAIN\r\n250 SIZE 12x\r\n", false, false, false, 0},
      {"250 mail.x\r\n", false, false, false, 0},
      {"250-mail.x\n250-PLAINAUTH\n250 SIZE 99999999999999999999999\n", false, false, false, 0},
  };
  for (const Case& c : cases) {
    const EhloOffer o = ParseEhloReply(c.reply);
    EXPECT_EQ(o.startTls, c.startTls) << c.reply;
    EXPECT_EQ(o.authPlain, c.plain) << c.reply;
    EXPECT_EQ(o.authLogin, c.login) << c.reply;
    EXPECT_EQ(o.sizeLimit, c.size) << c.reply;
  }
}

// ChooseAuth prefers PLAIN when both mechanisms are offered and falls back to LOGIN. It yields
// None when neither is offered, even if STARTTLS is, and None produces no steps at all.
TEST(AuthExchange, PlainIsOneLineAndLoginThreeAndNeitherLogsThePassword) {
  EXPECT_EQ(ChooseAuth({.authPlain = true, .authLogin = true}), AuthMechanism::Plain);
  EXPECT_EQ(ChooseAuth({.authLogin = true}), AuthMechanism::Login);
  EXPECT_EQ(ChooseAuth({.startTls = true}), AuthMechanism::None);
  EXPECT_TRUE(AuthExchange(AuthMechanism::None, "ana", "x").empty());

  const auto plain = AuthExchange(AuthMechanism::Plain, "ana@tolv.es", "clave secreta");
  // PLAIN packs the user and password into the one command line, so the exchange is a single step
  // whose only good answer is 235.
  ASSERT_EQ(plain.size(), 1u);
  // base64 of "\0ana@tolv.es\0clave secreta"
  EXPECT_EQ(plain[0].line.view(), "AUTH PLAIN AGFuYUB0b2x2LmVzAGNsYXZlIHNlY3JldGE=");
  EXPECT_EQ(plain[0].expect, 235);

  // LOGIN sends the command, then the user and then the password, each as its own base64 line. The
  // first two are answered by a 334 challenge and the last by 235.
  const auto login = AuthExchange(AuthMechanism::Login, "ana@tolv.es", "clave secreta");
  ASSERT_EQ(login.size(), 3u);
  EXPECT_EQ(login[0].line.view(), "AUTH LOGIN");
  EXPECT_EQ(login[1].line.view(), "YW5hQHRvbHYuZXM=");
  EXPECT_EQ(login[2].line.view(), "Y2xhdmUgc2VjcmV0YQ==");
  EXPECT_EQ(login[0].expect, 334);
  EXPECT_EQ(login[1].expect, 334);
  EXPECT_EQ(login[2].expect, 235);
  // Both the clear password and the start of its base64 form are sought in each step's log text,
  // so a log can reveal the password in neither shape.
  for (const auto* steps : {&plain, &login})
    for (const AuthStep& step : *steps) {
      EXPECT_EQ(step.logText.find("clave"), std::string::npos);
      EXPECT_EQ(step.logText.find("Y2xhdmU"), std::string::npos);
    }
}

// 400 bytes are 134 groups of three once padded, and 134 × 4 gives 536 characters. The search for
// CR or LF shows the encoding is never wrapped into lines.
TEST(Base64Line, IsOneLineWhateverTheLength) {
  const std::string long_(400, 'a');
  const SecretText encoded = Base64Line(long_);
  EXPECT_EQ(encoded.view().size(), 536u);
  EXPECT_EQ(encoded.view().find_first_of("\r\n"), std::string_view::npos);
  EXPECT_EQ(Base64Line("").view(), "");
  // Two input bytes fill three base64 characters, and one '=' pads the group to four.
  EXPECT_EQ(Base64Line("\xff\xfe").view(), "//4=");
}

// The comparison is strict: exactly 10 MB passes, while one byte more is refused even though both
// sizes print as 10,0 MB.
TEST(SizeRefusal, RefusesOnlyAMessageOverTheStatedLimit) {
  const EhloOffer tenMb{.sizeLimit = 10 * 1048576};
  EXPECT_EQ(SizeRefusal(12 * 1048576, tenMb),
            "El mensaje (12,0 MB) supera el tama\xF1" "o que admite el servidor (10,0 MB)");
  EXPECT_EQ(SizeRefusal(10 * 1048576, tenMb), "");
  EXPECT_EQ(SizeRefusal(10 * 1048576 + 1, tenMb),
            "El mensaje (10,0 MB) supera el tama\xF1" "o que admite el servidor (10,0 MB)");
  // A default offer has sizeLimit 0, meaning the server stated no limit, so even 500 MB passes.
  EXPECT_EQ(SizeRefusal(500ull << 20, EhloOffer{}), "");
  // 1572864 is 1.5 × 1048576, and 20000000 / 1048576 ≈ 19.07 rounds to 19,1. The texts use a
  // decimal comma and one decimal.
  EXPECT_EQ(MegabytesText(1572864), "1,5 MB");
  EXPECT_EQ(MegabytesText(0), "0,0 MB");
  EXPECT_EQ(MegabytesText(20000000), "19,1 MB");
}

TEST(LoginTexts, NameTheUserAndTheServer) {
  // Each literal is split after a \x escape because a following hex digit such as 'a' would
  // otherwise be read as part of the escape.
  EXPECT_EQ(WrongLoginText("ana", "smtp.x"), "Usuario o contrase\xF1" "a incorrectos para ana en smtp.x");
  EXPECT_EQ(MissingPasswordText("ana", "smtp.x"), "Falta la contrase\xF1" "a de ana en smtp.x");
  EXPECT_EQ(PasswordPromptText("ana", "smtp.x"), "Contrase\xF1" "a de ana en smtp.x");
  EXPECT_EQ(kPlainPasswordRefusal, "No se env\xED" "a la contrase\xF1" "a sin cifrar: elija STARTTLS o SSL/TLS");
}

TEST(SecretText, KeepsItsBytesThroughGrowthAndMovesAndEmptiesWhenCleared) {
  SecretText s("abc");
  const std::string big(3000, 'x');
  // Appending 3000 bytes makes the buffer grow, and the prefix check shows the original bytes
  // survive the growth.
  s.Append(big);
  EXPECT_EQ(s.view().size(), 3003u);
  EXPECT_EQ(s.view().substr(0, 4), "abcx");
  SecretText moved(std::move(s));
  // A moved-from SecretText is left empty rather than holding a copy of the bytes.
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(moved.view().size(), 3003u);
  moved.Clear();
  EXPECT_TRUE(moved.empty());
}

}  // namespace
}  // namespace tolv
