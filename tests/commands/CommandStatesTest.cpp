/*
 * Checks ComputeCommandStates, which turns a ViewerFacts snapshot into one CommandState per
 * command, against strings with one letter per command. Code reduces a list of states to such a
 * string. Differences names each column that disagrees, so a failure reads as commands rather than
 * positions. kCommandNames ties the column order to the Command enum. The first test walks the
 * facts from no document through the busy and layout states; the second ties the four page-moving
 * commands to the current page and the page count.
 */
#include "viewer/commands/CommandStates.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace tolv {
namespace {

// One letter per command, in the order of the Command enum: '+' available,
// '-' not, 'm' only in the menu, 'c' available and checked, 'P' refused with
// "Impresión en curso ...", 's' refused without a word (both still shown
// available, as the toolbar was when the work began), 'S' shown unavailable
// and refused without a word.
std::string Code(const CommandStates& states) {
  std::string code;
  for (const CommandState& s : states) {
    // Each state yields exactly one letter, tested in a fixed priority. A refusal wins over
    // everything and checked wins over enabled, so a checked command that is also enabled still
    // reads 'c'. menuEnabled shows only when the command is neither enabled nor checked.
    if (s.refusal == Refusal::PrintInProgress)
      code += 'P';
    else if (s.refusal == Refusal::Silent)
      code += s.enabled ? 's' : 'S';
    else if (s.checked)
      code += 'c';
    else if (s.enabled)
      code += '+';
    else
      code += s.menuEnabled ? 'm' : '-';
  }
  return code;
}

// The columns of a code, named.
constexpr const char* kCommandNames[] = {
    "Open",         "Save",     "Mail",         "MailServer",        "MailVivi",
    "NetworkCopy",  "Font",     "Colour",       "Margins",           "Zoom",
    "Repaginate",   "Print",    "PrinterSetUp", "PrintDialogSwitch", "FirstPage",
    "PreviousPage", "GoToPage", "NextPage",     "LastPage",          "Help",
    "About",        "Exit",     "Find",         "Reload",            "Copy"};
// Breaks the build when a command is added to or removed from the enum but not to this list, which
// would otherwise shift every column label.
static_assert(std::size(kCommandNames) == kCommandCount);

// The commands whose letters differ, as "Print: P expected, + found".
std::string Differences(const std::string& expected, const std::string& found) {
  std::string differences;
  for (std::size_t i = 0; i < kCommandCount; ++i) {
    // A position past the end of either string reads as a blank, so an expected code that is too
    // short or too long still lists the commands it misses. Characters beyond kCommandCount are
    // never listed, though EXPECT_EQ still fails on them.
    const char want = i < expected.size() ? expected[i] : ' ';
    const char got = i < found.size() ? found[i] : ' ';
    if (want != got)
      differences += std::string(kCommandNames[i]) + ": " + want + " expected, " + got + " found\n";
  }
  return differences;
}

// Each ViewerFacts is built by copying a simpler one and changing one or two fields, so a row's
// difference from its base row comes from those fields alone. For example, middle differs from
// page1of3 only in being on page 2 with askPrintDialog off. That turns FirstPage and PreviousPage
// on and changes PrintDialogSwitch from 'c' to '+'.
TEST(CommandStates, EveryCommandFollowsTheFacts) {
  ViewerFacts none;
  none.pageCount = 0;
  none.currentPage = 0;

  ViewerFacts page1of3;
  page1of3.sourceExists = page1of3.hasRecords = page1of3.printersPresent = true;
  page1of3.pageCount = 3;
  page1of3.currentPage = 1;

  ViewerFacts middle = page1of3;
  middle.currentPage = 2;
  middle.askPrintDialog = false;

  ViewerFacts last = page1of3;
  last.currentPage = 3;
  last.layoutStale = true;

  ViewerFacts noPrinter = page1of3;
  noPrinter.printersPresent = false;

  ViewerFacts emptyFile = page1of3;
  emptyFile.hasRecords = false;
  emptyFile.pageCount = emptyFile.currentPage = 1;

  ViewerFacts openForbidden = none;
  openForbidden.openAllowed = false;

  ViewerFacts mail = page1of3;
  mail.mailAvailable = true;

  ViewerFacts printing = middle;
  printing.busy = BusyWith::Printing;
  ViewerFacts loading = middle;
  loading.busy = BusyWith::Loading;
  ViewerFacts exporting = middle;
  exporting.busy = BusyWith::Exporting;
  ViewerFacts sending = middle;
  sending.busy = BusyWith::Sending;
  ViewerFacts sendingMail = mail;
  sendingMail.busy = BusyWith::Sending;
  ViewerFacts printingWithMail = mail;
  printingWithMail.busy = BusyWith::Printing;
  // The pages shown while the rest is laid out: what needs the whole document waits.
  ViewerFacts layingOut = middle;
  layingOut.layoutRunning = true;
  ViewerFacts layingOutWithMail = mail;
  layingOutWithMail.layoutRunning = true;
  ViewerFacts loadingNothingYet = none;
  loadingNothingYet.busy = BusyWith::Loading;

  struct Case {
    const char* what;
    ViewerFacts facts;
    const char* code;
  };
  // Read a row column by column against kCommandNames. In "no document", Open is '+' and Save
  // through NetworkCopy are '-'. Font through Zoom are '+', Repaginate is menu-only and
  // PrintDialogSwitch is checked. Help, About and Exit stay available. While printing, Exit, Find
  // and Reload are refused with the print notice, while Margins is refused silently yet still
  // shows available.
  const Case cases[] = {
      {"no document", none, "+-----++++m--c-----+++---"},
      {"page 1 of 3", page1of3, "++---+++++m++c--+++++++++"},
      {"page 2 of 3, printing at once", middle, "++---+++++m++++++++++++++"},
      {"last page, layout stale", last, "++---++++++++c+++--++++++"},
      {"no printer", noPrinter, "++---+++++m--c--+++++++++"},
      {"empty work file", emptyFile, "++---+++++m-+c--+--+++-+-"},
      {"opening forbidden", openForbidden, "------++++m--c-----+++---"},
      {"mail available", mail, "++++++++++m++c--+++++++++"},
      {"printing", printing, "P+---+P+s+PPP++++++++PPP+"},
      {"loading", loading, "s+---+s+++Sss+++++++++sss"},
      {"exporting", exporting, "s+---+s+++Sss++++++++++s+"},
      {"sending", sending, "s+SSS+s+++Sss++++++++s+s+"},
      {"sending through the mail program", sendingMail, "s+sss+s+++Sssc--+++++s+s+"},
      {"printing, mail available", printingWithMail, "P+++++P+s+PPPc--+++++PPP+"},
      {"loading the first document", loadingNothingYet, "s-----s+++SSSc-----+++SSS"},
      {"laying out behind page 2 of 3", layingOut, "+SSSS+S+SSSSS+++++++++S++"},
      {"laying out behind page 1, mail available", layingOutWithMail, "+SSSS+S+SSSSSc--++++++S++"},
  };
  // The failure message carries the row's label and the list of differing commands, so one failing
  // row reports which commands moved.
  for (const Case& c : cases) {
    const std::string code = Code(ComputeCommandStates(c.facts));
    EXPECT_EQ(code, c.code) << c.what << "\n" << Differences(c.code, code);
  }
}

// In every case First and Previous are on exactly when the current page is past 1, and Next and
// Last exactly when it is before the count. So 0 of 0, with a source present, leaves all four off.
TEST(CommandStates, PageCommandsFollowThePagePosition) {
  struct Case {
    int current, count;
    bool previous, next;
  };
  const Case cases[] = {{1, 12, false, true}, {2, 12, true, true}, {12, 12, true, false},
                        {1, 1, false, false}, {0, 0, false, false}};
  for (const Case& c : cases) {
    ViewerFacts facts;
    facts.sourceExists = true;
    facts.currentPage = c.current;
    facts.pageCount = c.count;
    const CommandStates states = ComputeCommandStates(facts);
    EXPECT_EQ(StateOf(states, Command::PreviousPage).enabled, c.previous) << c.current << "/" << c.count;
    EXPECT_EQ(StateOf(states, Command::FirstPage).enabled, c.previous) << c.current << "/" << c.count;
    EXPECT_EQ(StateOf(states, Command::NextPage).enabled, c.next) << c.current << "/" << c.count;
    EXPECT_EQ(StateOf(states, Command::LastPage).enabled, c.next) << c.current << "/" << c.count;
  }
}

}  // namespace
}  // namespace tolv
