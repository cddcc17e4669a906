// The viewer's command states: the window's facts in, each command's toolbar
// button and menu item out.
#include <QAction>
#include <QComboBox>
#include <QMenu>

#include "common/Services.h"
#include "print/PrintGuard.h"
#include "viewer/qt/fReportView.h"

namespace tolv {

ViewerFacts Tfrv::Facts() const {
  ViewerFacts f;
  f.openAllowed = openAllowed_;
  f.sourceExists = document_.SourceExists();
  f.hasRecords = document_.HasRecords();
  f.pageCount = document_.PageCount();
  f.currentPage = document_.CurrentPage();
  f.layoutStale = layoutStale_;
  f.busy = PrintInProgress() ? BusyWith::Printing
           : loading_        ? BusyWith::Loading
           : exporting_      ? BusyWith::Exporting
           : sending_        ? BusyWith::Sending
                             : BusyWith::Nothing;
  f.printersPresent = printersPresent_;
  // The program's own SMTP service is always there; a desktop without a mail
  // program is told so by the system mail command itself.
  f.mailAvailable = true;
  f.askPrintDialog = askPrintDialog_;
  return f;
}

CommandState Tfrv::StateNow(Command command) const {
  return StateOf(ComputeCommandStates(Facts()), command);
}

bool Tfrv::Allowed(Command command) {
  const CommandState state = StateNow(command);
  switch (state.refusal) {
    case Refusal::PrintInProgress:
      ShowMessageDlg(MessageKind::Warning, "Impresi\xF3n en curso ...",
                     "Espere a que termine la impresi\xF3n o canc\xE9lela.", "&Seguir");
      return false;
    case Refusal::Silent:
      return false;
    case Refusal::None:
      break;
  }
  return state.enabled || state.menuEnabled;
}

void Tfrv::UpdateCommandButtons() {
  const CommandStates states = ComputeCommandStates(Facts());
  struct Twins {
    Command command;
    QAction* button;  // null: no toolbar button
    QAction* item;    // null: no menu item
  };
  const Twins twins[] = {
      {Command::Open, tbAbrir, imAbrir},
      {Command::Save, tbGuardar, imGuardar},
      {Command::Mail, tbMail, imMail->menuAction()},
      {Command::MailServer, nullptr, mailServer},
      {Command::MailVivi, nullptr, mailVivi},
      {Command::NetworkCopy, tbRed, imRed},
      {Command::Font, tbFuente, imFuente},
      {Command::Colour, tbColor, imColor},
      {Command::Zoom, nullptr, imZoom->menuAction()},
      {Command::Repaginate, tbPaginar, imRepaginar},
      {Command::Print, tbPrint, imPrint},
      {Command::PrinterSetUp, nullptr, imSelLpt},
      {Command::PrintDialogSwitch, nullptr, imPrintDialog},
      {Command::FirstPage, nullptr, imPpage},
      {Command::PreviousPage, tbRePag, imRePag},
      {Command::GoToPage, nullptr, IraPgina1},
      {Command::NextPage, tbAvPag, imAvPag},
      {Command::LastPage, nullptr, imLpage},
      {Command::Help, nullptr, Ayuda1},
      {Command::About, nullptr, Acercade1},
      {Command::Exit, nullptr, Salir1},
  };
  for (const Twins& t : twins) {
    const CommandState& state = StateOf(states, t.command);
    if (t.button) t.button->setEnabled(state.enabled);
    if (t.item) {
      t.item->setEnabled(state.menuEnabled);
      if (t.item->isCheckable()) t.item->setChecked(state.checked);
    }
  }
  // A submenu is a widget of its own besides the item that opens it.
  imMail->setEnabled(StateOf(states, Command::Mail).menuEnabled);
  imZoom->setEnabled(StateOf(states, Command::Zoom).menuEnabled);
  CbZoom->setEnabled(StateOf(states, Command::Zoom).enabled);
  // The print button's tag says what it does, as it always has.
  tbPrint->setData(askPrintDialog_ ? 0 : 1);
}

void Tfrv::PmArchivoPopup() {
  // A queue may have come or gone since the window last asked the system.
  printersPresent_ = HasPrinters();
  UpdateCommandButtons();
  QAction* const zooms[] = {Z100, Z75, Z50};
  if (const int item = CbZoom->currentIndex(); item >= 0 && item < 3) zooms[item]->setChecked(true);
}

}  // namespace tolv
