// The account's security keys, the refusals before any connection, and the
// password file trfconv reads.
#include "mail/MailPassword.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::ScratchFolder;

// Tests the security and authUser keys of a mail account, SecurityRefusal, and ReadPasswordFile.
// The settings test reads the keys with their defaults, saves them and reads them back, and checks
// that no password is ever written to the INI file. SecurityRefusal is driven by a table of
// security values and login names; an empty result means the account may go ahead.
// ReadPasswordFile gets files with chosen permission modes, and a link, a FIFO and a folder. It
// must fill the SecretText only from the first line of a private regular file, and otherwise
// return a Spanish message and leave the SecretText empty.
TEST(MailSecuritySettings, SecurityAndUserAreReadWithTheirDefaultsAndSavedBack) {
  ScratchFolder tmp;
  const std::string ini = tmp.write("tolvsys.ini", "[sendMail]\nhostName=x\n");
  MailAccountSettings s;
  LoadMailSettings(ini, "sendMail", s, "/opt/vivi");
  // With no keys in the section, security is 0 and authUser is empty.
  EXPECT_EQ(s.security, 0);
  EXPECT_EQ(s.authUser, "");
  s.security = kSecurityTls;
  s.authUser = "ana@tolv.es";
  ASSERT_TRUE(SaveMailSettings(ini, "sendMail", s));
  const std::string text = ScratchFolder::read(ini);
  // kSecurityTls is saved as the number 2.
  EXPECT_NE(text.find("security=2"), std::string::npos);
  EXPECT_NE(text.find("authUser=ana@tolv.es"), std::string::npos);
  // Searching for "assword" catches both "password" and "Password" in the saved text.
  EXPECT_EQ(text.find("assword"), std::string::npos) << "no password key in the INI file";
  MailAccountSettings back;
  LoadMailSettings(ini, "sendMail", back, "/opt/vivi");
  EXPECT_EQ(back.security, kSecurityTls);
  EXPECT_EQ(back.authUser, "ana@tolv.es");
  // Back to a plain account: the keys stay, saying so.
  back.security = kSecurityNone;
  back.authUser.clear();
  ASSERT_TRUE(SaveMailSettings(ini, "sendMail", back));
  MailAccountSettings plain;
  LoadMailSettings(ini, "sendMail", plain, "/opt/vivi");
  EXPECT_EQ(plain.security, kSecurityNone);
  EXPECT_EQ(plain.authUser, "");
}

// Valid security values are 0 to 2. A login name with security 0 is refused, because the password
// would travel unencrypted. With security 2, an empty login is accepted. Any other value is
// refused, and the refusal quotes the value.
TEST(SecurityRefusal, ALoginNeedsEncryptionAndAnUnknownSecurityIsRefused) {
  struct Case {
    std::int32_t security;
    const char* user;
    const char* refusal;
  } cases[] = {
      {0, "", ""},
      {0, "ana", "No se env\xED" "a la contrase\xF1" "a sin cifrar: elija STARTTLS o SSL/TLS"},
      {1, "ana", ""},
      {2, "ana", ""},
      {2, "", ""},
      {3, "", "Cifrado no v\xE1" "lido: 3"},
      {-1, "ana", "Cifrado no v\xE1" "lido: -1"},
  };
  for (const Case& c : cases) {
    MailAccountSettings s;
    s.security = c.security;
    s.authUser = c.user;
    // An empty string means no refusal.
    EXPECT_EQ(SecurityRefusal(s), c.refusal) << c.security << " " << c.user;
  }
}

TEST(ReadPasswordFile, TakesTheFirstLineOfAPrivateRegularFileOnly) {
  ScratchFolder tmp;
  // The mode is set after the file is written, so the mode the file was created with does not
  // matter.
  const auto file = [&](const char* name, const char* text, mode_t mode) {
    const std::string p = tmp.write(name, text);
    ::chmod(p.c_str(), mode);
    return p;
  };
  // Only the first line is taken, and its CR LF is dropped, giving "clave secreta".
  const std::string good = file("bien", "clave secreta\r\nresto\n", 0600);
  // Read permission for the owner alone (0400) is enough; the owner's write bit is not needed.
  const std::string readOnly = file("solo", "clave", 0400);
  // A group read bit (0640) or an others read bit (0604) makes the file refused.
  const std::string shared = file("compartido", "clave", 0640);
  const std::string world = file("todos", "clave", 0604);
  const std::string empty = file("vacio", "\n", 0600);
  // A 5000-byte file is refused as not allowed, so files of that size are rejected.
  const std::string big = file("grande", std::string(5000, 'a').c_str(), 0600);
  const std::string link = tmp.path("enlace");
  // The link points at the accepted file and is still refused, so the link itself is judged.
  std::filesystem::create_symlink(good, link);
  const std::string fifo = tmp.path("tuberia");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = tmp.path("carpeta");
  std::filesystem::create_directory(folder);
  ::chmod(folder.c_str(), 0700);

  SecretText password;
  EXPECT_EQ(ReadPasswordFile(good, password), "");
  EXPECT_EQ(password.view(), "clave secreta");
  EXPECT_EQ(ReadPasswordFile(readOnly, password), "");
  EXPECT_EQ(password.view(), "clave");
  const std::string unsafe = " (debe ser un archivo normal que solo su due\xF1" "o pueda leer)";
  // Every unsafe kind gets the same message, naming the path, and leaves the SecretText empty.
  for (const std::string& p : {shared, world, big, link, fifo, folder}) {
    SecretText none;
    EXPECT_EQ(ReadPasswordFile(p, none), "Archivo de contrase\xF1" "a no admitido: " + p + unsafe) << p;
    EXPECT_TRUE(none.empty());
  }
  SecretText none;
  // A file whose first line is empty gets its own "empty" message, not the unsafe-file one.
  EXPECT_EQ(ReadPasswordFile(empty, none), "El archivo de contrase\xF1" "a " + empty + " est\xE1" " vac\xED" "o");
  // A missing file gives a "cannot read" message instead of the unsafe-file one.
  EXPECT_EQ(ReadPasswordFile(tmp.path("falta"), none),
            "No se puede leer el archivo de contrase\xF1" "a " + tmp.path("falta"));
}

}  // namespace
}  // namespace tolv
