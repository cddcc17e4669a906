#pragma once
// The compose dialog: recipients, subject, text and attachments of a mail
// that carries the open report through the program's own SMTP account.
#include <QDialog>
#include <QStringList>
#include <string>
#include <vector>

#include "mail/MailAccountSettings.h"
#include "mail/MailMessage.h"

class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QToolBar;
class QToolButton;
class QAction;
class QCheckBox;

namespace tolv {

class PdfAttachment;
class ReportDocument;
class TExtEdit;

// What the program tells the mail windows.
struct ComposeSetup {
  std::string systemIniPath;  // the family's tolvsys.ini, which keeps the account
  std::string programFolder;  // where the send log goes by default
  std::string mailer;         // the X-Mailer value: the application's title
  std::string docView;        // the program that shows a send log
  ReportDocument* report = nullptr;  // the open report, which can go as a PDF
};

class Tfstmd : public QDialog {
  Q_OBJECT
public:
  static constexpr const char* kPlacementName = "fstmd";

  // Loads the account and attaches fileName when it exists.
  Tfstmd(const std::string& fileName, ComposeSetup setup, QWidget* parent = nullptr);

  // Adds a file unless it is missing or listed already.
  void AddAttachment(const std::string& path);
  // The full paths of the attachments, in list order.
  std::vector<std::string> AttachmentPaths() const;
  // The message as the fields stand.
  MailMessage ComposedMessage() const;
  const MailAccountSettings& Account() const { return account_; }
  // What the account lacks for a send, as the account dialog says it; empty when nothing.
  std::string MissingForSend() const;

  void UpdateSendCommands();
  void AttachClick();
  void RemoveChosenAttachments();
  void ConfigClick();
  void SendClick();
  void reject() override;

  QToolBar* tbOpciones;
  QToolButton* ToolBtnOpciones;
  QToolBar* tbBtn;
  QToolButton* tbAdjuntar;
  QCheckBox* CbAdjuntarPdf;
  QToolButton* tbQuitar;
  QToolBar* tbCfgMode;
  QToolButton* tbCancelar;
  QToolButton* tbAplicar;
  QLabel *lDe, *lA, *lCopia, *lCopiaOculta, *lAsunto, *lAdjuntar, *lMensaje;
  TExtEdit *editDe, *editA, *editCopia, *editCCO, *editAsunto;
  QListWidget* lvAdjuntar;
  QPlainTextEdit* mMensaje;
  QMenu* pmOpciones;
  QAction *cfgConexion, *addArchivo, *itSendMail, *Salir1;
  QAction* quitarArchivo;  // the attachment list's context menu

protected:
  // The files the user picks to attach; tests answer here.
  virtual QStringList ChooseAttachments();
  // The account dialog, with a note on what a send lacks; tests answer here.
  virtual bool EditAccount(MailAccountSettings& settings, const std::string& missing);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void ShowSender();
  // With the box checked, the report goes as a PDF; false when it could not be made (the user was told).
  bool AttachReportAsPdf(MailMessage& message, PdfAttachment& pdf);
  // Warns that the server refused some recipients, naming each with its reason.
  void TellRefused(const std::vector<std::string>& refused);
  // Something typed or attached beyond the report the dialog opened with.
  bool Touched() const;

  ComposeSetup setup_;
  MailAccountSettings account_;
  std::vector<std::string> initialAttachments_;
};

// Shows the dialog modally on the file; true when the message was sent.
bool ShowComposeDialog(const std::string& fileName, const ComposeSetup& setup, QWidget* parent = nullptr);

// Shows a send log with the log viewer program, or says it cannot.
void ShowLogFile(const std::string& path, const std::string& docView);

}  // namespace tolv
