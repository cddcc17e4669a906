// The viewer's command table: every toolbar button and menu item, the command
// it gives and the handler it runs, and the command states the window's facts
// decide for them. A new command is a row here, its handler and its rule in
// ComputeCommandStates.
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QToolButton>
#include <algorithm>

#include "common/Services.h"
#include "print/PrintGuard.h"
#include "viewer/qt/FindBar.h"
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
  // Behind the pages shown, the window answers the user as when idle.
  f.layoutRunning = document_.LayoutRunning();
  f.busy = PrintInProgress()              ? BusyWith::Printing
           : loading_ && !f.layoutRunning ? BusyWith::Loading
           : exporting_                   ? BusyWith::Exporting
           : sending_                     ? BusyWith::Sending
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

void Tfrv::BuildCommandTable() {
  const auto call = [this](void (Tfrv::*handler)()) {
    return [this, handler] { (this->*handler)(); };
  };
  const auto zoom = [this](int tag) { return [this, tag] { imZoomClick(tag); }; };
  commands_ = {
      {Command::Open, tbAbrir, {imAbrir}, call(&Tfrv::imAbrirClick)},
      {Command::Save, tbGuardar, {imGuardar}, call(&Tfrv::imGuardarClick)},
      {Command::Mail, tbMail, {imMail->menuAction()}, call(&Tfrv::mailServerClick)},
      {Command::MailServer, nullptr, {mailServer}, call(&Tfrv::mailServerClick)},
      {Command::MailVivi, nullptr, {mailVivi}, call(&Tfrv::mailViviClick)},
      {Command::NetworkCopy, tbRed, {imRed}, call(&Tfrv::imRedClick)},
      {Command::Font, tbFuente, {imFuente}, call(&Tfrv::imFuenteClick)},
      {Command::Colour, tbColor, {imColor}, call(&Tfrv::imColorClick)},
      {Command::Zoom, nullptr, {imZoom->menuAction()}, nullptr},
      {Command::Zoom, nullptr, {Z100}, zoom(0)},
      {Command::Zoom, nullptr, {Z75}, zoom(1)},
      {Command::Zoom, nullptr, {Z50}, zoom(2)},
      {Command::Repaginate, tbPaginar, {imRepaginar}, call(&Tfrv::imRepaginarClick)},
      {Command::Print, tbPrint, {}, call(&Tfrv::tbPrintClick)},
      {Command::Print, nullptr, {imPrint}, call(&Tfrv::imPrintClick)},
      {Command::PrinterSetUp, nullptr, {imSelLpt}, call(&Tfrv::imSelLptClick)},
      {Command::PrintDialogSwitch, nullptr, {imPrintDialog}, call(&Tfrv::imPrintDialogClick)},
      {Command::FirstPage, nullptr, {imPpage}, call(&Tfrv::imPpageClick)},
      {Command::PreviousPage, tbRePag, {imRePag}, call(&Tfrv::imRePagClick)},
      {Command::GoToPage, nullptr, {IraPgina1}, call(&Tfrv::IraPgina1Click)},
      {Command::NextPage, tbAvPag, {imAvPag}, call(&Tfrv::imAvPagClick)},
      {Command::LastPage, nullptr, {imLpage}, call(&Tfrv::imLpageClick)},
      {Command::Help, nullptr, {Ayuda1}, call(&Tfrv::Ayuda1Click)},
      {Command::About, nullptr, {Acercade1}, call(&Tfrv::Acercade1Click)},
      {Command::Exit, nullptr, {Salir1}, call(&Tfrv::Salir1Click)},
      {Command::Find, tbBuscar, {imBuscar}, call(&Tfrv::imBuscarClick)},
      {Command::Reload, nullptr, {imRecargar}, call(&Tfrv::imRecargarClick)},
      {Command::Copy, nullptr, {imCopiar}, call(&Tfrv::imCopiarClick)},
  };
  // Opening a recent file is the open command on a file already chosen.
  for (std::size_t slot = 0; slot < imRecientes.size(); ++slot)
    commands_.push_back(
        {Command::Open, nullptr, {imRecientes[slot]}, [this, slot] { OpenRecent(slot); }});
}

void Tfrv::ConnectCommands() {
  BuildCommandTable();
  for (const CommandRow& row : commands_) {
    if (!row.handler) continue;
    std::vector<QAction*> sources = row.items;
    if (row.button) sources.push_back(row.button);
    for (QAction* source : sources)
      connect(source, &QAction::triggered, this, [this, &row] { Run(row.command, row.handler); });
  }
  connect(TbArchivo, &QToolButton::clicked, this, &Tfrv::TbArchivoClick);
  connect(PmArchivo, &QMenu::aboutToShow, this, &Tfrv::PmArchivoPopup);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PmArchivo->popup(mapToGlobal(at)); });
  connect(CbZoom, &QComboBox::activated, this, &Tfrv::CbZoomChange);
  connect(SMh, &QSplitter::splitterMoved, this, &Tfrv::SMhMoved);
  connect(SMv, &QSplitter::splitterMoved, this, &Tfrv::SMvMoved);
  connect(BarraBuscar, &FindBar::stepRequested, this,
          [this](bool forward) { Run(Command::Find, [this, forward] { FindStep(forward); }); });
  connect(BarraBuscar, &FindBar::searchChanged, this, &Tfrv::ForgetMatches);
  connect(BarraBuscar, &FindBar::closed, this, [this] {
    ForgetMatches();
    ScrollBox->setFocus();
  });
}

const Tfrv::CommandRow* Tfrv::RowOf(const QAction* source) const {
  const auto row = std::find_if(commands_.begin(), commands_.end(), [source](const CommandRow& r) {
    return r.handler && (r.button == source ||
                         std::find(r.items.begin(), r.items.end(), source) != r.items.end());
  });
  return row != commands_.end() ? &*row : nullptr;
}

void Tfrv::Trigger(QAction* source) {
  if (const CommandRow* row = RowOf(source)) Run(row->command, row->handler);
}

bool Tfrv::Run(Command command, const std::function<void()>& handler) {
  if (!Allowed(command)) return false;
  handler();
  ShowDocumentChange();
  return true;
}

void Tfrv::UpdateCommandButtons() {
  const CommandStates states = ComputeCommandStates(Facts());
  for (const CommandRow& row : commands_) {
    const CommandState& state = StateOf(states, row.command);
    if (row.button) row.button->setEnabled(state.enabled);
    for (QAction* item : row.items) {
      item->setEnabled(state.menuEnabled);
      // A submenu is a widget of its own besides the item that opens it.
      if (QMenu* submenu = item->menu()) submenu->setEnabled(state.menuEnabled);
      // Radio items show the zoom, not a command state.
      if (item->isCheckable() && !item->actionGroup()) item->setChecked(state.checked);
    }
  }
  CbZoom->setEnabled(StateOf(states, Command::Zoom).enabled);
  // The print button's tag says what it does, as it always has.
  tbPrint->setData(askPrintDialog_ ? 0 : 1);
}

void Tfrv::AskPrinters() {
  printersPresent_ = HasPrinters();
  UpdateCommandButtons();
  UpdateStatusBar();  // the printer panel names a printer that has come meanwhile
}

void Tfrv::PmArchivoPopup() {
  // A queue may have come or gone since the window last asked the system.
  AskPrinters();
  QAction* const zooms[] = {Z100, Z75, Z50};
  if (const int item = document_.ZoomItem(); item >= 0 && item < 3) zooms[item]->setChecked(true);
}

}  // namespace tolv
