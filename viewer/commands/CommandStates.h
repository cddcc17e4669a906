#pragma once
// Which of the viewer's commands are available, decided in one place from the
// facts the window keeps. The window's command table applies the result to
// each command's toolbar button and menu item alike, and asks it before
// running any handler.
#include <array>
#include <cstddef>
#include <cstdint>

namespace tolv {

enum class Command : std::uint8_t {
  Open,
  Save,
  Mail,  // the "send by mail" button and submenu
  MailServer,
  MailVivi,
  NetworkCopy,
  Font,
  Colour,
  Margins,  // dragging the margin rulers
  Zoom,
  Repaginate,
  Print,
  PrinterSetUp,
  PrintDialogSwitch,
  FirstPage,
  PreviousPage,
  GoToPage,
  NextPage,
  LastPage,
  Help,
  About,
  Exit,
  Find,  // the find bar, and its steps from match to match
  Reload,  // reads the document's file again
  Copy,    // the page's text, or the cells selected on it
  Count
};
inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::Count);

// Work that reads or rewrites the work file while it lets the window answer.
enum class BusyWith : std::uint8_t { Nothing, Loading, Printing, Exporting, Sending };

struct ViewerFacts {
  bool openAllowed = true;    // the program may open other files
  bool sourceExists = false;  // the document's file is there (save, copy, mail use it)
  bool hasRecords = false;    // the work file holds at least one record
  std::int32_t pageCount = 0;
  std::int32_t currentPage = 0;
  bool layoutStale = false;  // font, margins or printer changed since the layout
  BusyWith busy = BusyWith::Nothing;
  // The pages shown so far are not all: the rest is still being laid out.
  bool layoutRunning = false;
  bool printersPresent = false;
  bool mailAvailable = false;
  bool askPrintDialog = true;  // the print button asks through the print dialog
};

// What a click does now.
enum class Refusal : std::uint8_t {
  None,             // the command runs
  PrintInProgress,  // "Impresión en curso ..." and nothing else
  Silent,           // nothing: the work that is running ends first
};

struct CommandState {
  bool enabled = false;      // the toolbar button, and the menu item unless menuEnabled differs
  bool menuEnabled = false;  // the menu item
  bool checked = false;
  Refusal refusal = Refusal::None;
  friend bool operator==(const CommandState&, const CommandState&) = default;
};

using CommandStates = std::array<CommandState, kCommandCount>;

CommandStates ComputeCommandStates(const ViewerFacts& facts);

inline const CommandState& StateOf(const CommandStates& states, Command command) {
  return states[static_cast<std::size_t>(command)];
}

}  // namespace tolv
