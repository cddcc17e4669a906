/*
 * Builds the mail account dialog at fixed positions from a MailAccountSettings record and the
 * dial-up entry list, and reads the controls back into a record on demand. EditMailSettings drives
 * it: it asks the keyring whether a password is stored, runs the dialog under its saved placement,
 * and on Aplicar replaces the record and stores or forgets the keyring password. The password
 * never enters the record; TakePassword hands it out separately and empties the field. Changing
 * the encryption choice rewrites the port only while it holds one of the usual SMTP ports.
 */
#include "mail/qt/fCfgMailAccount.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/CaseFold.h"
#include "common/qt/DialogLook.h"
#include "mail/qt/PasswordField.h"
#include "common/qt/ExtEdit.h"
#include "mail/MailPassword.h"
#include "common/qt/Win1252Text.h"
#include "mail/dialup/DialUpEntries.h"
#include "platform/qt/WindowPlacement.h"

namespace tolv {

namespace {

constexpr int kWidth = 340;
// The plain account's 323, and the security group.
constexpr int kSecurityHeight = 132;
// 455 pixels: everything below the security group keeps the plain layout's coordinates, moved down
// by kSecurityHeight.
constexpr int kHeight = 323 + kSecurityHeight;
// Every text written back to the record is cut to this many bytes of its Windows-1252 form.
constexpr std::size_t kMaxText = 255;
// Passed as the time-out field's maximum in seconds; the record holds milliseconds, so 60 is
// written back as 60000.
constexpr int kMaxTimeOutSeconds = 60;

// Creates a named TExtEdit at a fixed position, showing the record's Windows-1252 text converted
// for display.
TExtEdit* Field(QWidget* parent, const char* name, const QRect& at, const std::string& text) {
  auto* edit = Named(new TExtEdit(parent), name);
  edit->setGeometry(at);
  edit->setText(FromWin1252(text));
  return edit;
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
  auto* label = Named(new QLabel(caption, parent), name);
  label->setGeometry(at);
  return label;
}

// Converts back to Windows-1252 before cutting, so the 255 limit counts encoded bytes rather than
// characters of the field.
std::string Cut(const TExtEdit* edit) { return ToWin1252(edit->text()).substr(0, kMaxText); }

// The usual submission port of a security, when the port stands at another usual one.
int ProposedPort(int security, int port) {
  // Examples: STARTTLS with 465 gives 587; SSL/TLS with 587 gives 465; a custom 2525 stays;
  // choosing none leaves any port as it is.
  const bool usual = port == 25 || port == 465 || port == 587;
  if (!usual || security == kSecurityNone) return port;
  return security == kSecurityStartTls ? 587 : 465;
}

}  // namespace

TfCfgMc::TfCfgMc(const MailAccountSettings& s, const std::vector<std::string>& entries, bool rememberedPassword,
                 QWidget* parent)
    : QDialog(parent) {
  setObjectName("fCfgMc");
  setWindowTitle("Configurar Envio de correo ...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
  setFixedSize(kWidth, kHeight);

  GbConexion = Named(new QGroupBox(QString::fromUtf8("Conexión ..."), this), "GbConexion");
  GbConexion->setGeometry(8, 4, 324, 92);
  CbUseModem = Named(new QCheckBox("Conectar a Internet usando Modem.", GbConexion), "CbUseModem");
  CbUseModem->setGeometry(10, 18, 300, 20);
  CbUseModem->setChecked(s.cnxModem);
  lConexion = Label(GbConexion, "lConexion", QString::fromUtf8("Conexión"), {10, 42, 70, 20});
  CbConexion = Named(new QComboBox(GbConexion), "CbConexion");
  CbConexion->setGeometry(84, 40, 230, 22);
  CbConexion->setEditable(false);
  // With a match the stored service is selected; with no match, or an empty stored name, the first
  // entry is shown, so applying writes that entry back.
  for (const std::string& entry : entries) CbConexion->addItem(FromWin1252(entry));
  if (!entries.empty()) {
    int chosen = 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (SameTextNoCase(entries[i], s.rasService)) {
        chosen = static_cast<int>(i);
        break;
      }
    CbConexion->setCurrentIndex(chosen);
  }
  CbEndDisconnect = Named(new QCheckBox("Colgar al finalizar envios.", GbConexion), "CbEndDisconnect");
  CbEndDisconnect->setGeometry(10, 66, 300, 20);
  CbEndDisconnect->setChecked(s.endDisconnect);

  GbOutMail = Named(new QGroupBox("Correo Saliente ...", this), "GbOutMail");
  GbOutMail->setGeometry(8, 100, 324, 150);
  const int labelX = 10, fieldX = 140, fieldW = 174;
  lUserName = Label(GbOutMail, "lUserName", "Nombre del Usuario", {labelX, 20, 128, 20});
  editUserName = Field(GbOutMail, "editUserName", {fieldX, 18, fieldW, 22}, s.userName);
  lUserId = Label(GbOutMail, "lUserId", "Identificador Usuario", {labelX, 46, 128, 20});
  editUserId = Field(GbOutMail, "editUserId", {fieldX, 44, fieldW, 22}, s.userId);
  lUserAddress = Label(GbOutMail, "lUserAddress", "E-Mail del Usuario", {labelX, 72, 128, 20});
  editUserAddress = Field(GbOutMail, "editUserAddress", {fieldX, 70, fieldW, 22}, s.userAddress);
  lHostName = Label(GbOutMail, "lHostName", "Servidor SMTP", {labelX, 98, 128, 20});
  editHostName = Field(GbOutMail, "editHostName", {fieldX, 96, fieldW, 22}, s.hostName);
  lSMTPport = Label(GbOutMail, "lSMTPport", "Puerto SMTP", {labelX, 124, 128, 20});
  // Starts empty because the port is set as an integer through the integer edit type below.
  editSMTPport = Field(GbOutMail, "editSMTPport", {fieldX, 122, 70, 22}, {});
  editSMTPport->setEditType(TExtEditType::TeeEntero);
  editSMTPport->setAsInteger(s.SMTPport);

  GbSeguridad = Named(new QGroupBox("Seguridad", this), "GbSeguridad");
  GbSeguridad->setGeometry(8, 254, 324, 128);
  lCifrado = Label(GbSeguridad, "lCifrado", "Cifrado", {labelX, 20, 128, 20});
  CbCifrado = Named(new QComboBox(GbSeguridad), "CbCifrado");
  CbCifrado->setGeometry(fieldX, 18, fieldW, 22);
  CbCifrado->addItems({"Ninguno", "STARTTLS", "SSL/TLS"});
  // An unknown value shows as none; the send refuses it until it is chosen again.
  CbCifrado->setCurrentIndex(s.security >= kSecurityNone && s.security <= kSecurityTls ? s.security : 0);
  lAuthUser = Label(GbSeguridad, "lAuthUser", "Usuario", {labelX, 46, 128, 20});
  editAuthUser = Field(GbSeguridad, "editAuthUser", {fieldX, 44, fieldW, 22}, s.authUser);
  lPassword = Label(GbSeguridad, "lPassword", QString::fromUtf8("Contraseña"), {labelX, 72, 128, 20});
  editPassword = Named(new QLineEdit(GbSeguridad), "editPassword");
  editPassword->setGeometry(fieldX, 70, fieldW, 22);
  editPassword->setEchoMode(QLineEdit::Password);
  // An empty field with this placeholder means the stored keyring password stays as it is.
  if (rememberedPassword) editPassword->setPlaceholderText("(en el llavero)");
  CbRememberPassword = Named(new QCheckBox(QString::fromUtf8("Recordar contraseña"), GbSeguridad), "CbRememberPassword");
  CbRememberPassword->setGeometry(fieldX, 96, fieldW, 20);
  CbRememberPassword->setChecked(rememberedPassword);
  // Connected only after the stored choice is shown, so opening the dialog never rewrites the
  // stored port; the combo index is used as the security value.
  connect(CbCifrado, &QComboBox::currentIndexChanged, this,
          [this](int security) { editSMTPport->setAsInteger(ProposedPort(security, editSMTPport->AsInteger())); });

  // For example the time-out row, at 276 in the plain layout, lands at 408.
  const int below = kSecurityHeight;
  CbShowProgress = Named(new QCheckBox("Mostrar progreso del Envio.", this), "CbShowProgress");
  CbShowProgress->setGeometry(18, 252 + below, 300, 20);
  CbShowProgress->setChecked(s.showInterface);
  lserverTimeOut = Label(this, "lserverTimeOut", "Tiempo de Espera del Servidor (Seg.)", {18, 276 + below, 230, 20});
  editServerTimeOut = Field(this, "editServerTimeOut", {252, 274 + below, 40, 22}, {});
  editServerTimeOut->setEditType(TExtEditType::TeeEntero);
  editServerTimeOut->setMaxValue(kMaxTimeOutSeconds);
  // Integer division shows 45500 milliseconds as 45 seconds, and Values writes back 45000.
  editServerTimeOut->setAsInteger(s.serverTimeOut / 1000);

  btnCancelar = Named(new QPushButton("&Cancelar", this), "btnCancelar");
  btnCancelar->setGeometry(162, 298 + below, 80, 22);
  BtnSalir = Named(new QPushButton("&Aplicar", this), "BtnSalir");
  BtnSalir->setGeometry(250, 298 + below, 80, 22);
  BtnSalir->setDefault(true);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnSalir, &QPushButton::clicked, this, &QDialog::accept);

  // Focus visits the hang-up option before the entry list, and Aplicar comes before the progress
  // box and Cancelar.
  setTabOrder(CbUseModem, CbEndDisconnect);
  setTabOrder(CbEndDisconnect, CbConexion);
  setTabOrder(CbConexion, editUserName);
  setTabOrder(editUserName, editUserId);
  setTabOrder(editUserId, editUserAddress);
  setTabOrder(editUserAddress, editHostName);
  setTabOrder(editHostName, editSMTPport);
  setTabOrder(editSMTPport, CbCifrado);
  setTabOrder(CbCifrado, editAuthUser);
  setTabOrder(editAuthUser, editPassword);
  setTabOrder(editPassword, CbRememberPassword);
  setTabOrder(CbRememberPassword, editServerTimeOut);
  setTabOrder(editServerTimeOut, BtnSalir);
  setTabOrder(BtnSalir, CbShowProgress);
  setTabOrder(CbShowProgress, btnCancelar);
}

// Starts from the given record so fields the dialog does not show keep their values; the password
// is never part of it.
MailAccountSettings TfCfgMc::Values(MailAccountSettings s) const {
  s.cnxModem = CbUseModem->isChecked();
  // An empty entry list writes an empty service rather than keeping the old one.
  s.rasService = CbConexion->count() == 0 ? std::string() : ToWin1252(CbConexion->currentText()).substr(0, kMaxText);
  s.endDisconnect = CbEndDisconnect->isChecked();
  s.userName = Cut(editUserName);
  s.userId = Cut(editUserId);
  s.userAddress = Cut(editUserAddress);
  s.hostName = Cut(editHostName);
  s.SMTPport = editSMTPport->AsInteger();
  s.showInterface = CbShowProgress->isChecked();
  s.serverTimeOut = editServerTimeOut->AsInteger() * 1000;
  // The index order Ninguno, STARTTLS, SSL/TLS is the same one used to show the stored value.
  s.security = CbCifrado->currentIndex();
  s.authUser = Cut(editAuthUser);
  return s;
}

// The qualified name reaches the free function, which this member of the same name would otherwise
// hide.
SecretText TfCfgMc::TakePassword() { return tolv::TakePassword(*editPassword); }

// Called before the dialog runs; grows the fixed height by 40 pixels, from 455 to 495, and puts
// the wrapped red note in that new strip.
void TfCfgMc::ShowMissing(const std::string& note) {
  constexpr int kLine = 40;
  setFixedSize(kWidth, kHeight + kLine);
  lFalta = Label(this, "lFalta", FromWin1252(note), {18, kHeight - 2, kWidth - 26, kLine});
  lFalta->setWordWrap(true);
  lFalta->setStyleSheet("color: #b00000;");
}

bool EditMailSettings(MailAccountSettings& settings, QWidget* parent, const std::string& missing) {
  std::vector<std::string> entries;
  ListDialUpEntries(entries);
  SecretText stored;
  // The keyring is asked only when there is a login user; the stored password serves only as a
  // presence test and is cleared at once.
  const bool remembered = !settings.authUser.empty() &&
                          KeyringLookup(KeyringKeyOf(settings), stored) == KeyringAnswer::Found;
  stored.Clear();
  TfCfgMc dialog(settings, entries, remembered, parent);
  if (!missing.empty()) dialog.ShowMissing(missing);
  // Any result but Accepted leaves the record and the keyring untouched.
  if (ExecPlacedDialog(dialog, TfCfgMc::kPlacementName) != QDialog::Accepted) return false;
  // The old record is kept because the keyring entry to forget is keyed by the account as it was,
  // before the user changed it.
  const MailAccountSettings before = settings;
  settings = dialog.Values(settings);
  // Taken after Values; taking also empties the field.
  const SecretText password = dialog.TakePassword();
  // Unticked forgets only when something was stored; ticked with an empty field keeps the stored
  // password, and a typed password without a login user is dropped.
  if (!dialog.CbRememberPassword->isChecked()) {
    if (remembered) KeyringForget(KeyringKeyOf(before));
  } else if (!password.empty() && !settings.authUser.empty()) {
    KeyringStore(KeyringKeyOf(settings), password.view());
  }
  return true;
}

}  // namespace tolv
