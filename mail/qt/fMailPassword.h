#pragma once
// The small dialog that asks for the account's password at a send, when the
// keyring has none: the password is kept for that send only.
#include <QDialog>
#include <string_view>

#include "platform/SecretText.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tolv {

class TfMailPassword : public QDialog {
  Q_OBJECT
public:
  TfMailPassword(std::string_view user, std::string_view server, QWidget* parent = nullptr);
  // The typed password, wiped from the field.
  SecretText TakePassword();

  QLabel* lPassword;
  QLineEdit* editPassword;
  QPushButton* btnCancelar;
  QPushButton* BtnAceptar;
};

// The password the user typed; empty when the dialog was cancelled.
SecretText AskMailPassword(std::string_view user, std::string_view server, QWidget* parent = nullptr);

}  // namespace tolv
