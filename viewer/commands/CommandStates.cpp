#include "viewer/commands/CommandStates.h"

namespace tolv {

namespace {

Refusal RefusalFor(Command c, BusyWith busy) {
  if (busy == BusyWith::Nothing) return Refusal::None;
  switch (c) {
    // These rewrite or close the work file, or start another job on it (a job
    // spools to the printer selected now). A print job can run for minutes, so
    // the user is told why nothing happens.
    case Command::Open:
    case Command::Reload:
    case Command::Font:
    case Command::Repaginate:
    case Command::Print:
    case Command::PrinterSetUp:
      return busy == BusyWith::Printing ? Refusal::PrintInProgress : Refusal::Silent;
    // Closing cancels a load; a job still reading the work file must end first,
    // and so must a send whose command is still waiting on the mail program.
    case Command::Exit:
      return busy == BusyWith::Printing  ? Refusal::PrintInProgress
             : busy == BusyWith::Sending ? Refusal::Silent
                                         : Refusal::None;
    // One hand-over to the mail program at a time.
    case Command::Mail:
    case Command::MailServer:
    case Command::MailVivi:
      return busy == BusyWith::Sending ? Refusal::Silent : Refusal::None;
    // A search reads the pages a load is still writing; a print job is told.
    case Command::Find:
      return busy == BusyWith::Printing  ? Refusal::PrintInProgress
             : busy == BusyWith::Loading ? Refusal::Silent
                                         : Refusal::None;
    // The pages are being written.
    case Command::Copy:
      return busy == BusyWith::Loading ? Refusal::Silent : Refusal::None;
    // A job prints with the margins it started with: the ruler goes back.
    case Command::Margins:
      return busy == BusyWith::Printing ? Refusal::Silent : Refusal::None;
    default:
      return Refusal::None;
  }
}

// What needs the whole document, or would lay it out again, waits for the
// layout to end.
bool NeedsWholeDocument(Command c) {
  switch (c) {
    case Command::Save:
    case Command::Mail:
    case Command::MailServer:
    case Command::MailVivi:
    case Command::Font:
    case Command::Margins:
    case Command::Zoom:
    case Command::Repaginate:
    case Command::Print:
    case Command::PrinterSetUp:
    case Command::Find:
      return true;
    default:
      return false;
  }
}

}  // namespace

CommandStates ComputeCommandStates(const ViewerFacts& f) {
  const bool document = f.sourceExists;
  const bool print = document && f.hasRecords && f.printersPresent;
  CommandStates states;
  const auto set = [&](Command c, bool enabled, bool checked = false) {
    states[static_cast<std::size_t>(c)] = {enabled, enabled, checked, RefusalFor(c, f.busy)};
  };
  set(Command::Open, f.openAllowed);
  set(Command::Save, document);
  set(Command::Mail, document && f.mailAvailable);
  set(Command::MailServer, document && f.mailAvailable);
  set(Command::MailVivi, document && f.mailAvailable);
  set(Command::NetworkCopy, document);
  set(Command::Font, true);
  set(Command::Colour, true);
  set(Command::Margins, true);
  set(Command::Zoom, true);
  set(Command::Repaginate, document && f.layoutStale);
  // The menu item stays available: it lays the document out again on demand.
  states[static_cast<std::size_t>(Command::Repaginate)].menuEnabled = true;
  set(Command::Print, print);
  set(Command::PrinterSetUp, f.printersPresent);
  set(Command::PrintDialogSwitch, true, f.askPrintDialog);
  set(Command::FirstPage, f.currentPage > 1);
  set(Command::PreviousPage, f.currentPage > 1);
  set(Command::GoToPage, document);
  set(Command::NextPage, f.currentPage < f.pageCount);
  set(Command::LastPage, f.currentPage < f.pageCount);
  set(Command::Help, true);
  set(Command::About, true);
  set(Command::Exit, true);
  set(Command::Find, f.hasRecords);
  if (f.layoutRunning) {
    for (std::size_t c = 0; c < kCommandCount; ++c)
      if (NeedsWholeDocument(static_cast<Command>(c))) states[c] = {false, false, false, Refusal::Silent};
  }
  set(Command::Reload, document);
  set(Command::Copy, f.hasRecords && f.pageCount > 0);
  return states;
}

}  // namespace tolv
