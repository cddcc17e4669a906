// Tfrv: sending the report by mail, through the desktop's mail program or
// through the program's own SMTP account.
#include <QScopedValueRollback>

#include "common/Paths.h"
#include "common/Services.h"
#include "mail/MailMessage.h"
#include "mail/SystemMail.h"
#include "mail/qt/fSendViviMailDialog.h"
#include "viewer/qt/fReportView.h"
#include "viewer/settings/AppSettings.h"
#include "viewer/settings/IniSettings.h"
#include "viewer/settings/SystemSettings.h"

namespace tolv {

void Tfrv::mailServerClick() {
  {
    const QScopedValueRollback<bool> sending(sending_, true);
    UpdateCommandButtons();
    MailMessage message;
    message.Attachments.push_back(document_.SourceName());
    SystemMailOutcome outcome;
    {
      const BusyCursorScope busy;
      outcome = SendBySystemMail(message);
    }
    if (outcome.result == SystemMailResult::Failed) ShowErrorDlg("Fallo en envio de correo", outcome.details);
  }
  UpdateCommandButtons();
}

void Tfrv::mailViviClick() {
  {
    const QScopedValueRollback<bool> sending(sending_, true);
    UpdateCommandButtons();
    const AppSettings& s = Settings();
    const ComposeSetup setup{IniPath("", kSystemIniName), FolderOf(s.programIniFile), s.applicationTitle,
                             s.docView};
    ShowComposeDialog(document_.SourceName(), setup, this);
  }
  UpdateCommandButtons();
}

}  // namespace tolv
