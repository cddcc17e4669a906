/*
 * Builds a fixed-size prompt dialog whose title and label both show PasswordPromptText for the
 * user and server, and hands out the typed password as a SecretText.
 */
#include "mail/qt/fMailPassword.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/qt/DialogLook.h"
#include "mail/qt/PasswordField.h"
#include "common/qt/Win1252Text.h"
#include "mail/smtp/SmtpAuth.h"

namespace tolv {

TfMailPassword::TfMailPassword(std::string_view user, std::string_view server, QWidget* parent)
    : QDialog(parent) {
  setObjectName("fMailPassword");
  // The prompt is built in Windows-1252 and converted once, then used for both the title and the
  // label.
  const QString prompt = FromWin1252(PasswordPromptText(user, server));
  setWindowTitle(prompt);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
  setFixedSize(340, 96);
  lPassword = Named(new QLabel(prompt, this), "lPassword");
  lPassword->setGeometry(10, 8, 320, 20);
  editPassword = Named(new QLineEdit(this), "editPassword");
  editPassword->setGeometry(10, 32, 320, 22);
  editPassword->setEchoMode(QLineEdit::Password);
  btnCancelar = Named(new QPushButton("&Cancelar", this), "btnCancelar");
  btnCancelar->setGeometry(162, 66, 80, 22);
  BtnAceptar = Named(new QPushButton("&Aceptar", this), "BtnAceptar");
  BtnAceptar->setGeometry(250, 66, 80, 22);
  BtnAceptar->setDefault(true);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnAceptar, &QPushButton::clicked, this, &QDialog::accept);
  // Only the field and the two buttons take focus, the field first.
  setTabOrder(editPassword, BtnAceptar);
  setTabOrder(BtnAceptar, btnCancelar);
}

SecretText TfMailPassword::TakePassword() { return tolv::TakePassword(*editPassword); }

SecretText AskMailPassword(std::string_view user, std::string_view server, QWidget* parent) {
  TfMailPassword dialog(user, server, parent);
  const bool typed = dialog.exec() == QDialog::Accepted;
  // Taken even on cancel, so the typed text is wiped from the widget either way; only then is the
  // result cleared.
  SecretText password = dialog.TakePassword();
  if (!typed) password.Clear();
  return password;
}

}  // namespace tolv
