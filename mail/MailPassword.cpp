/*
 * Validates an account's security setting and finds its SMTP password: from a file when one is
 * named, otherwise from the keyring under host, port and login. Each failure returns a message
 * text, and an empty text means success.
 */
#include "mail/MailPassword.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "mail/smtp/SmtpAuth.h"

namespace tolv {

namespace {

// More than any password; a larger file is not a password file.
constexpr std::size_t kMaxFile = 4096;

std::string UnsafeFileText(const std::string& path) {
  return "Archivo de contrase\xF1" "a no admitido: " + path +
         " (debe ser un archivo normal que solo su due\xF1" "o pueda leer)";
}

}  // namespace

std::string SecurityRefusal(const MailAccountSettings& account) {
  // Values outside 0..2 are refused, and the message includes the number.
  if (account.security < kSecurityNone || account.security > kSecurityTls)
    return "Cifrado no v\xE1" "lido: " + std::to_string(account.security);
  // A login over a plain connection is refused.
  if (account.security == kSecurityNone && !account.authUser.empty()) return std::string(kPlainPasswordRefusal);
  return {};
}

KeyringKey KeyringKeyOf(const MailAccountSettings& account) {
  return {account.hostName, account.SMTPport, account.authUser};
}

std::string ReadPasswordFile(const std::string& path, SecretText& password) {
  // O_NOFOLLOW and O_NONBLOCK: a link or a FIFO is refused, not followed or waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // O_NOFOLLOW fails with ELOOP on a symbolic link, which is reported as an unsupported file
  // rather than an unreadable one.
  if (fd < 0 && errno == ELOOP) return UnsafeFileText(path);
  if (fd < 0) return "No se puede leer el archivo de contrase\xF1" "a " + path;
  struct stat st {};
  // The file is accepted only if it is a regular file owned by the effective user, has no group or
  // other permission bits, and is at most 4096 bytes.
  const bool safe = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                    (st.st_mode & (S_IRWXG | S_IRWXO)) == 0 && static_cast<std::size_t>(st.st_size) <= kMaxFile;
  if (!safe) {
    ::close(fd);
    return UnsafeFileText(path);
  }
  char buffer[kMaxFile];
  std::size_t size = 0;
  // Reads until the buffer is full, the file ends or a read fails; a file that grew after fstat is
  // cut at 4096 bytes.
  for (ssize_t n; size < sizeof buffer && (n = ::read(fd, buffer + size, sizeof buffer - size)) > 0;)
    size += static_cast<std::size_t>(n);
  ::close(fd);
  std::string_view text(buffer, size);
  // Only the first line is the password, with the CR of a CRLF ending dropped: "abc\r\nxyz" gives
  // "abc".
  text = text.substr(0, text.find('\n'));
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  password = SecretText(text);
  // The buffer is wiped once copied, so the password bytes do not stay on the stack.
  WipeBytes(buffer, sizeof buffer);
  if (password.empty()) return "El archivo de contrase\xF1" "a " + path + " est\xE1" " vac\xED" "o";
  return {};
}

std::string PasswordForSend(const MailAccountSettings& account, const std::string& passwordFile,
                            SecretText& password) {
  if (!passwordFile.empty()) return ReadPasswordFile(passwordFile, password);
  // A keyring entry that is found but empty counts as missing.
  if (KeyringLookup(KeyringKeyOf(account), password) == KeyringAnswer::Found && !password.empty()) return {};
  return MissingPasswordText(account.authUser, account.hostName);
}

}  // namespace tolv
