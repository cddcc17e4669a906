/*
 * Implements the compose dialog: recipients, subject, attachments and body, with a menu and
 * toolbars to attach files, configure the account and send. The constructor loads the account from
 * the system INI, shows the sender and lists the given file as the first attachment. SendClick
 * completes a missing server or sender through the account dialog, builds a MailMessage, may add
 * the report as a PDF, and runs a send session inside a temporary Tfsmail window. Attachments live
 * only in the list widget, each item holding its full path under the user role. Cancelling and
 * closing are refused while a session runs, and typed content is only discarded after
 * confirmation.
 */
#include "mail/qt/fSendViviMailDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <filesystem>

#include "common/Files.h"
#include "common/Numbers.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "common/Win1252.h"
#include "common/qt/DialogLook.h"
#include "common/qt/ExtEdit.h"
#include "common/qt/Win1252Text.h"
#include "mail/AddressList.h"
#include "mail/PdfAttachment.h"
#include "mail/SendSession.h"
#include "mail/qt/fCfgMailAccount.h"
#include "mail/qt/fSendMail.h"
#include "platform/qt/LocalPath.h"
#include "platform/qt/WindowPlacement.h"

// The glyphs live in a resource file of their own inside a static library.
static void InitComposeGlyphs() { Q_INIT_RESOURCE(stmd); }

namespace tolv {

namespace {

constexpr int kWidth = 590;
constexpr int kHeight = 343;
// Passed to Utf8Prefix as the subject's limit in UTF-8 bytes.
constexpr std::size_t kMaxSubject = 255;
constexpr int kGlyphCount = 8;
constexpr int kPathRole = Qt::UserRole;

// Registers the resources before loading STMD_0 to STMD_7; below, 0 is options, 1 attach, 2 send,
// 4 configure, 5 exit and 6 cancel.
std::array<QIcon, kGlyphCount> LoadGlyphs() {
  InitComposeGlyphs();
  std::array<QIcon, kGlyphCount> glyphs;
  for (int i = 0; i < kGlyphCount; ++i) glyphs[static_cast<std::size_t>(i)] = QIcon(QString(":/stmd/STMD_%1.svg").arg(i));
  return glyphs;
}


// The same file, whatever way its path is written.
bool SameFile(const std::string& a, const std::string& b) {
  // With an error code the call returns false instead of throwing when a path cannot be resolved,
  // so such a path matches nothing.
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

TExtEdit* Field(QWidget* parent, const char* name) { return Named(new TExtEdit(parent), name); }

}  // namespace

Tfstmd::Tfstmd(const std::string& fileName, ComposeSetup setup, QWidget* parent)
    : QDialog(parent), setup_(std::move(setup)) {
  setObjectName("fstmd");
  setWindowTitle("Envio de correo electronico ...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
  resize(kWidth, kHeight);
  const std::array<QIcon, kGlyphCount> glyphs = LoadGlyphs();
  const auto glyph = [&](int i) { return glyphs[static_cast<std::size_t>(i)]; };

  pmOpciones = Named(new QMenu(this), "pmOpciones");
  cfgConexion = Named(pmOpciones->addAction(glyph(4), QString::fromUtf8("&Configurar Conexión y Cuenta de Correo")), "cfgConexion");
  pmOpciones->addSeparator();
  addArchivo = Named(pmOpciones->addAction(glyph(1), "&Adjuntar Archivo ..."), "addArchivo");
  pmOpciones->addSeparator();
  itSendMail = Named(pmOpciones->addAction(glyph(2), "&Enviar ..."), "itSendMail");
  pmOpciones->addSeparator();
  Salir1 = Named(pmOpciones->addAction(glyph(5), "&Salir"), "Salir1");

  tbOpciones = Named(new QToolBar(this), "tbOpciones");
  ToolBtnOpciones = Named(new QToolButton(tbOpciones), "ToolBtnOpciones");
  ToolBtnOpciones->setText("&Opciones");
  ToolBtnOpciones->setIcon(glyph(0));
  ToolBtnOpciones->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  ToolBtnOpciones->setMenu(pmOpciones);
  ToolBtnOpciones->setPopupMode(QToolButton::InstantPopup);
  tbOpciones->addWidget(ToolBtnOpciones);

  tbBtn = Named(new QToolBar(this), "tbBtn");
  tbAdjuntar = Named(new QToolButton(tbBtn), "tbAdjuntar");
  tbAdjuntar->setIcon(glyph(1));
  tbAdjuntar->setToolTip("Adjuntar Archivos ...");
  tbBtn->addWidget(tbAdjuntar);
  CbAdjuntarPdf = Named(new QCheckBox("Adjuntar como PDF", tbBtn), "CbAdjuntarPdf");
  tbBtn->addWidget(CbAdjuntarPdf);
  tbQuitar = Named(new QToolButton(tbBtn), "tbQuitar");
  tbQuitar->setText("&Quitar");
  tbQuitar->setToolTip("Quitar los archivos elegidos");
  tbBtn->addWidget(tbQuitar);

  tbCfgMode = Named(new QToolBar(this), "tbCfgMode");
  tbCancelar = Named(new QToolButton(tbCfgMode), "tbCancelar");
  tbCancelar->setText("&Cancelar");
  tbCancelar->setIcon(glyph(6));
  tbCancelar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  tbAplicar = Named(new QToolButton(tbCfgMode), "tbAplicar");
  tbAplicar->setText("&Enviar");
  tbAplicar->setIcon(glyph(2));
  tbAplicar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  tbCfgMode->addWidget(tbCancelar);
  tbCfgMode->addWidget(tbAplicar);

  auto* bars = new QHBoxLayout;
  bars->addWidget(tbOpciones);
  bars->addWidget(tbBtn);
  bars->addStretch(1);
  bars->addWidget(tbCfgMode);

  const auto label = [this](const char* name, const char* caption) {
    return Named(new QLabel(QString::fromUtf8(caption), this), name);
  };
  lDe = label("lDe", "De");
  editDe = Field(this, "editDe");
  editDe->setReadOnly(true);
  // The sender is shown, never typed: it comes from the account and changes only through
  // ShowSender.
  editDe->setReadOnlyColor(palette().color(QPalette::ToolTipBase));
  editDe->setFocusPolicy(Qt::NoFocus);
  lA = label("lA", "Para");
  editA = Field(this, "editA");
  lCopia = label("lCopia", "Copia");
  editCopia = Field(this, "editCopia");
  lCopiaOculta = label("lCopiaOculta", "Copia Oculta");
  editCCO = Field(this, "editCCO");
  lAsunto = label("lAsunto", "Asunto");
  editAsunto = Field(this, "editAsunto");
  lAdjuntar = label("lAdjuntar", "Adjuntar");
  lvAdjuntar = Named(new QListWidget(this), "lvAdjuntar");
  lvAdjuntar->setViewMode(QListView::ListMode);
  lvAdjuntar->setFlow(QListView::LeftToRight);
  lvAdjuntar->setWrapping(true);
  lvAdjuntar->setIconSize({16, 16});
  lvAdjuntar->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lvAdjuntar->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The list keeps itself sorted by caption, so AttachmentPaths follows that order rather than the
  // order of adding.
  lvAdjuntar->setSortingEnabled(true);
  lvAdjuntar->setMaximumHeight(48);
  // Routes key presses of the list to eventFilter, where Delete removes the chosen files.
  lvAdjuntar->installEventFilter(this);
  lvAdjuntar->setContextMenuPolicy(Qt::ActionsContextMenu);
  quitarArchivo = Named(new QAction("&Quitar", lvAdjuntar), "quitarArchivo");
  lvAdjuntar->addAction(quitarArchivo);
  lMensaje = label("lMensaje", "Mensaje");
  mMensaje = Named(new QPlainTextEdit(this), "mMensaje");
  mMensaje->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont arial("Arial");
  arial.setPixelSize(12);
  mMensaje->setFont(arial);

  auto* grid = new QGridLayout;
  int row = 0;
  for (auto [caption, field] : std::initializer_list<std::pair<QLabel*, QWidget*>>{
           {lDe, editDe}, {lA, editA}, {lCopia, editCopia}, {lCopiaOculta, editCCO},
           {lAsunto, editAsunto}, {lAdjuntar, lvAdjuntar}, {lMensaje, mMensaje}}) {
    grid->addWidget(caption, row, 0, Qt::AlignTop);
    grid->addWidget(field, row, 1);
    ++row;
  }
  // Only the last row, the message body, takes extra height.
  grid->setRowStretch(row - 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->addLayout(bars);
  layout->addLayout(grid, 1);

  // The send commands depend on the recipient and subject text, so these edits re-evaluate them.
  for (auto* edit : {editDe, editA, editAsunto})
    connect(edit, &QLineEdit::textChanged, this, &Tfstmd::UpdateSendCommands);
  // Re-syncs the menu item from the toolbar button each time the menu opens.
  connect(pmOpciones, &QMenu::aboutToShow, this, [this] { itSendMail->setEnabled(tbAplicar->isEnabled()); });
  connect(tbAdjuntar, &QToolButton::clicked, this, &Tfstmd::AttachClick);
  connect(addArchivo, &QAction::triggered, this, &Tfstmd::AttachClick);
  connect(tbQuitar, &QToolButton::clicked, this, &Tfstmd::RemoveChosenAttachments);
  connect(quitarArchivo, &QAction::triggered, this, &Tfstmd::RemoveChosenAttachments);
  connect(cfgConexion, &QAction::triggered, this, &Tfstmd::ConfigClick);
  connect(tbAplicar, &QToolButton::clicked, this, &Tfstmd::SendClick);
  connect(itSendMail, &QAction::triggered, this, &Tfstmd::SendClick);
  connect(tbCancelar, &QToolButton::clicked, this, &Tfstmd::reject);
  connect(Salir1, &QAction::triggered, this, &Tfstmd::reject);

  setTabOrder(editA, editCopia);
  setTabOrder(editCopia, editCCO);
  setTabOrder(editCCO, editAsunto);
  setTabOrder(editAsunto, lvAdjuntar);
  setTabOrder(lvAdjuntar, mMensaje);
  // The recipients come first.
  editA->setFocus();

  // Loaded before ShowSender and the PDF box, which both read the account.
  LoadMailSettings(setup_.systemIniPath, kMailSection, account_, setup_.programFolder);
  ShowSender();
  CbAdjuntarPdf->setChecked(account_.attachAsPdf);
  // Connected after the stored value is set, so loading does not write it back; each toggle saves
  // just that key at once.
  connect(CbAdjuntarPdf, &QCheckBox::toggled, this, [this](bool on) {
    account_.attachAsPdf = on;
    SaveAttachAsPdf(setup_.systemIniPath, kMailSection, on);
  });
  // An empty or missing fileName adds nothing; the list as it then stands becomes the baseline
  // Touched compares with.
  AddAttachment(fileName);
  initialAttachments_ = AttachmentPaths();
  UpdateSendCommands();
}

void Tfstmd::ShowSender() {
  // No sender yet shows nothing rather than "()".
  const std::string& name = account_.userName;
  const std::string& address = account_.userAddress;
  // Both parts give "name (address)", either alone gives itself, and neither gives an empty field.
  editDe->setText(FromWin1252(address.empty() ? name : name.empty() ? address : name + " (" + address + ")"));
}

void Tfstmd::UpdateSendCommands() {
  // The sender may still be missing: Enviar asks for it.
  const bool ready = !editA->text().isEmpty() && !editAsunto->text().isEmpty();
  tbAplicar->setEnabled(ready);
  itSendMail->setEnabled(ready);
}

void Tfstmd::AddAttachment(const std::string& path) {
  std::error_code ec;
  // Skips empty paths, missing paths and folders; with an error code the check returns false
  // instead of throwing.
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return;
  // A listed file reached by another spelling of its path is not added twice.
  for (const std::string& listed : AttachmentPaths())
    if (SameFile(listed, path)) return;
  // The item keeps the absolute normalized path; the size is bytes divided by 1024, so 1536 bytes
  // gives 1.5, formatted with 2 decimals.
  const std::string full = std::filesystem::absolute(path, ec).lexically_normal().string();
  const double kilobytes = static_cast<double>(FileSizeOf(full)) / 1024.0;
  const QString caption = FromLocalPath(FileNameOf(full)) + " (" + FromWin1252(FormatNumber(kilobytes, 2)) + " KB)";
  auto* item = new QListWidgetItem(QIcon(QString(":/stmd/STMD_1.svg")), caption);
  item->setData(kPathRole, FromLocalPath(full));
  lvAdjuntar->addItem(item);
}

std::vector<std::string> Tfstmd::AttachmentPaths() const {
  std::vector<std::string> paths;
  for (int i = 0; i < lvAdjuntar->count(); ++i) paths.push_back(LocalPath(lvAdjuntar->item(i)->data(kPathRole).toString()));
  return paths;
}

MailMessage Tfstmd::ComposedMessage() const {
  MailMessage m;
  m.To = AddressEntries(ToMailText(editA->text()));
  m.CC = AddressEntries(ToMailText(editCopia->text()));
  m.BCC = AddressEntries(ToMailText(editCCO->text()));
  const QByteArray subject = editAsunto->text().toUtf8();
  // The subject is cut to 255 UTF-8 bytes before it becomes mail text.
  m.Subject = ToMailText(QString::fromUtf8(Utf8Prefix(std::string_view(subject.constData(), subject.size()), kMaxSubject)));
  m.Attachments = AttachmentPaths();
  const QString text = mMensaje->toPlainText();
  // An empty body gives no lines rather than one empty line; a trailing line break adds an empty
  // last line.
  if (!text.isEmpty())
    for (const QString& line : text.split('\n')) m.Body.push_back(ToMailText(line));
  return m;
}

QStringList Tfstmd::ChooseAttachments() {
  QFileDialog od(this, "Adjuntar Archivo ...", QString(), "Todos los archivos (*)");
  od.setObjectName("od");
  od.setFileMode(QFileDialog::ExistingFiles);
  od.setAcceptMode(QFileDialog::AcceptOpen);
  // Cancelling the chooser gives an empty list, so nothing is added.
  if (od.exec() != QDialog::Accepted) return {};
  return od.selectedFiles();
}

void Tfstmd::AttachClick() {
  // Non-files and files already listed are dropped by AddAttachment.
  for (const QString& path : ChooseAttachments()) AddAttachment(LocalPath(path));
}

bool Tfstmd::EditAccount(MailAccountSettings& settings, const std::string& missing) {
  return EditMailSettings(settings, this, missing);
}

void Tfstmd::ConfigClick() {
  // Saved to the INI only when applied, because EditMailSettings itself saves nothing there.
  if (!EditAccount(account_, {})) return;
  SaveMailSettings(setup_.systemIniPath, kMailSection, account_);
  ShowSender();
}

// Empty when both the SMTP server and the sender's e-mail are set; otherwise a note naming what is
// missing, shown in the account dialog.
std::string Tfstmd::MissingForSend() const {
  const bool noHost = account_.hostName.empty(), noSender = account_.userAddress.empty();
  if (!noHost && !noSender) return {};
  return std::string("Para enviar falta ") +
         (noHost && noSender ? "el Servidor SMTP y el E-Mail del Usuario."
                             : noHost ? "el Servidor SMTP." : "el E-Mail del Usuario.");
}

void Tfstmd::SendClick() {
  // A running session is brought forward instead of starting a second one.
  if (SendSessionRunning()) {
    ShowRunningSession();
    return;
  }
  // Also guards the menu and keyboard paths while recipient or subject is empty.
  if (!tbAplicar->isEnabled()) return;
  // An account without a server or a sender cannot send: it is completed first.
  if (const std::string missing = MissingForSend(); !missing.empty()) {
    if (!EditAccount(account_, missing)) return;
    SaveMailSettings(setup_.systemIniPath, kMailSection, account_);
    ShowSender();
    // Applied but still incomplete: the send stops without asking again.
    if (!MissingForSend().empty()) return;
  }
  MailMessage message = ComposedMessage();
  PdfAttachment pdf;  // removed, with its folder, once the send is over
  // A failed PDF attach stops the send; the outcome has already been shown.
  if (!AttachReportAsPdf(message, pdf)) return;
  // Cancelar stays off during the session, and reject and closeEvent refuse it too.
  tbCancelar->setEnabled(false);
  SendSessionOutcome outcome;
  {
    // The progress window lives only in this block, so it is destroyed as soon as the session
    // returns.
    Tfsmail window(this);
    outcome = RunSendSession(account_, message, window, setup_.mailer);
  }
  tbCancelar->setEnabled(true);
  // The user stopped it: the fields stay for another try, with nothing to acknowledge.
  if (outcome.interrupted) return;
  // Refused recipients are reported, but a sent message still closes the dialog as accepted.
  if (outcome.sent) {
    if (!outcome.refused.empty()) TellRefused(outcome.refused);
    accept();
    return;
  }
  // On failure the dialog stays open with its fields, and the log is offered when it exists.
  ShowMessageDlg(MessageKind::Error, "Error en envio de mensaje ...", "", "&Seguir");
  std::error_code ec;
  if (!account_.logFile.empty() && std::filesystem::exists(account_.logFile, ec))
    ShowLogFile(account_.logFile, setup_.docView);
}

bool Tfstmd::AttachReportAsPdf(MailMessage& message, PdfAttachment& pdf) {
  // Nothing to attach when the box is off or no report was given, which counts as success.
  if (!CbAdjuntarPdf->isChecked() || setup_.report == nullptr) return true;
  const Outcome attached = pdf.Attach(*setup_.report, message);
  ShowOutcome(attached);
  return attached.ok();
}

void Tfstmd::TellRefused(const std::vector<std::string>& refused) {
  std::string text = "El mensaje se envi\xF3, pero el servidor rechaz\xF3:";
  for (const std::string& line : refused) text += "\n" + line;
  // A result of 1, the second button, opens the log.
  if (ShowMessageDlg(MessageKind::Warning, "Mensaje enviado ...", text, "&Seguir", "Ver &registro") == 1)
    ShowLogFile(account_.logFile, setup_.docView);
}

// The sender field does not count; adding or removing attachments against the initial list does.
bool Tfstmd::Touched() const {
  for (const TExtEdit* edit : {editA, editCopia, editCCO, editAsunto})
    if (!edit->text().isEmpty()) return true;
  return !mMensaje->toPlainText().isEmpty() || AttachmentPaths() != initialAttachments_;
}

void Tfstmd::reject() {
  // While a session runs Escape, Cancelar and Salir do nothing.
  if (SendSessionRunning()) return;
  // No comes first, so Enter keeps what was typed.
  if (Touched() && ShowMessageDlg(MessageKind::Confirm, "\xBF" "Descartar el mensaje?", "", "&No", "&S\xED") != 1)
    return;
  QDialog::reject();
}

void Tfstmd::closeEvent(QCloseEvent* event) {
  // The window's close button is refused for the same reason as reject.
  if (SendSessionRunning()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void Tfstmd::RemoveChosenAttachments() {
  const QList<QListWidgetItem*> chosen = lvAdjuntar->selectedItems();
  // Deleting an item takes it out of the list widget; the list is re-sorted only when something
  // was removed.
  for (QListWidgetItem* item : chosen) delete item;
  if (!chosen.isEmpty()) lvAdjuntar->sortItems();
}

bool Tfstmd::eventFilter(QObject* watched, QEvent* event) {
  // Delete in the list is consumed here, so it removes the chosen files and goes no further.
  if (watched == lvAdjuntar && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    RemoveChosenAttachments();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

bool ShowComposeDialog(const std::string& fileName, const ComposeSetup& setup, QWidget* parent) {
  Tfstmd dialog(fileName, setup, parent);
  // True only when SendClick accepted, that is after a message was sent.
  return ExecPlacedDialog(dialog, Tfstmd::kPlacementName) == QDialog::Accepted;
}

void ShowLogFile(const std::string& path, const std::string& docView) {
  std::error_code ec;
  // A missing log gives an information message naming the path, and no viewer is started.
  if (!std::filesystem::exists(path, ec)) {
    ShowMessageDlg(MessageKind::Information, "No se puede Mostrar ...", path, "&Seguir");
    return;
  }
  // A viewer that cannot start is left alone: the user saw the error already.
  QProcess::startDetached(FromLocalPath(docView), {FromLocalPath(path)}, FromLocalPath(FolderOf(docView)));
}

}  // namespace tolv
