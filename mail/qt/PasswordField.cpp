/*
 * Copies the line edit's text into a SecretText as UTF-8, wipes the temporary byte copy, then
 * empties the field.
 */
#include "mail/qt/PasswordField.h"

#include <QByteArray>
#include <QLineEdit>

namespace tolv {

SecretText TakePassword(QLineEdit& field) {
  QByteArray utf8 = field.text().toUtf8();
  SecretText password(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  WipeBytes(utf8.data(), static_cast<std::size_t>(utf8.size()));
  field.clear();
  return password;
}

}  // namespace tolv
