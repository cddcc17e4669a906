#pragma once
// The mail account dialog: dial-up options, the sender, the SMTP server, its
// security and login, the progress window switch and the server's time-out in seconds.
#include <QDialog>
#include <string>
#include <vector>

#include "mail/MailAccountSettings.h"
#include "platform/SecretText.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tolv {

class TExtEdit;

class TfCfgMc : public QDialog {
  Q_OBJECT
public:
  static constexpr const char* kPlacementName = "fCfgMc";

  // Shows the record's values; entries fill the dial-up list.
  // rememberedPassword: the keyring holds one for the account.
  TfCfgMc(const MailAccountSettings& settings, const std::vector<std::string>& entries,
          bool rememberedPassword = false, QWidget* parent = nullptr);
  // The record as the controls stand, over the given one.
  MailAccountSettings Values(MailAccountSettings settings) const;
  // The typed password (empty: none typed), wiped from the field.
  SecretText TakePassword();
  // A line under the buttons saying what a send still needs.
  void ShowMissing(const std::string& note);

  QGroupBox* GbConexion;
  QCheckBox* CbUseModem;
  QLabel* lConexion;
  QComboBox* CbConexion;
  QCheckBox* CbEndDisconnect;
  QGroupBox* GbOutMail;
  QLabel *lUserName, *lUserId, *lUserAddress, *lHostName, *lSMTPport, *lserverTimeOut;
  TExtEdit *editUserName, *editUserId, *editUserAddress, *editHostName, *editSMTPport,
      *editServerTimeOut;
  QGroupBox* GbSeguridad;
  QLabel *lCifrado, *lAuthUser, *lPassword;
  QComboBox* CbCifrado;
  TExtEdit* editAuthUser;
  QLineEdit* editPassword;
  QCheckBox* CbRememberPassword;
  QCheckBox* CbShowProgress;
  QPushButton* btnCancelar;
  QPushButton* BtnSalir;
  QLabel* lFalta = nullptr;
};

// Edits the record in the dialog; true with the record replaced when the user
// applied it, false with the record untouched otherwise. Saves nothing in the
// INI file; a password to remember goes to the keyring, and one no longer to
// remember leaves it. A missing note is shown under the buttons.
bool EditMailSettings(MailAccountSettings& settings, QWidget* parent = nullptr, const std::string& missing = {});

}  // namespace tolv
