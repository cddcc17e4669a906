// Tfrv: sending the report by mail, through the desktop's mail program or
// through the program's own SMTP account.
#include <QScopedValueRollback>

#include "common/Paths.h"
#include "common/Services.h"
#include "mail/MailAccountSettings.h"
#include "mail/MailMessage.h"
#include "mail/PdfAttachment.h"
#include "mail/SystemMail.h"
#include "mail/qt/fSendViviMailDialog.h"
#include "viewer/qt/fReportView.h"
#include "viewer/settings/AppSettings.h"
#include "viewer/settings/IniSettings.h"
#include "viewer/settings/SystemSettings.h"

namespace tolv {

namespace {

bool AttachAsPdfChosen() {
  MailAccountSettings account;
  LoadMailSettings(IniPath("", kSystemIniName), kMailSection, account, FolderOf(Settings().programIniFile));
  return account.attachAsPdf;
}

}  // namespace

bool Tfrv::AttachSystemMailPdf(MailMessage& message) {
  if (!AttachAsPdfChosen()) return true;
  // The mail program may read the file after xdg-email is back: the PDF stays
  // until the next mail or the window's end.
  auto pdf = std::make_unique<PdfAttachment>();
  const Outcome attached = pdf->Attach(document_, message);
  ShowOutcome(attached);
  if (!attached.ok()) return false;
  systemMailPdf_ = std::move(pdf);
  return true;
}

void Tfrv::mailServerClick() {
  {
    const QScopedValueRollback<bool> sending(sending_, true);
    UpdateCommandButtons();
    MailMessage message;
    message.Attachments.push_back(document_.SourceName());
    if (AttachSystemMailPdf(message)) {
      SystemMailOutcome outcome;
      {
        const BusyCursorScope busy;
        outcome = SendBySystemMail(message);
      }
      if (outcome.result == SystemMailResult::Failed) ShowErrorDlg("Fallo en envio de correo", outcome.details);
    }
  }
  UpdateCommandButtons();
}

void Tfrv::mailViviClick() {
  {
    const QScopedValueRollback<bool> sending(sending_, true);
    UpdateCommandButtons();
    const AppSettings& s = Settings();
    const ComposeSetup setup{IniPath("", kSystemIniName), FolderOf(s.programIniFile), s.applicationTitle,
                             s.docView, &document_};
    ShowComposeDialog(document_.SourceName(), setup, this);
  }
  UpdateCommandButtons();
}

}  // namespace tolv
