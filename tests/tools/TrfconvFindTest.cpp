// `trfconv find` as its users run it: a process on report and text files
// written here, its lines on standard output and its exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "report/ReportWriter.h"
#include "support/ScratchFolder.h"
#include "tools/TrfconvProcess.h"

namespace tolv {
namespace {

using testing::Outcome;
using testing::ScratchFolder;
using testing::TrfconvProcess;

class TrfconvFind : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch_.dir().empty());
    // TrfconvProcess points XDG_CONFIG_HOME at config and TMPDIR at tmp, so both folders must
    // exist before a run.
    std::filesystem::create_directories(scratch_.path("config/tolv"));
    std::filesystem::create_directories(scratch_.path("tmp"));
  }

  // Puts find first and --no-printer last around the test's arguments; each call makes a fresh
  // TrfconvProcess over the same scratch folder.
  Outcome Find(std::vector<std::string> args) {
    args.insert(args.begin(), "find");
    args.push_back("--no-printer");
    return TrfconvProcess(scratch_).Run(std::move(args));
  }

  ScratchFolder scratch_;
};

// Clients over three pages, in Windows-1252 as the family writes them, and a
// last page far enough on for its number to take a thousands separator.
std::string ClientsReport() {
  ReportWriter w;
  w.Head();
  w.Cell("Clientes", 20, CellAlign::Left, 1);
  w.Cell("Mu\xF1oz", 10).Cell("P\xE9rez", 10, CellAlign::Right, 1);
  w.Cell("P\xE1gina $#P", 14, CellAlign::Centre, 1);
  w.PageBreak();
  // Hex escapes are greedy, so the e is written as \x65 to end the \xF1 escape before it.
  w.Cell("N\xFA\xF1\x65z", 10, CellAlign::Left, 1);
  w.Cell("MU\xD1OZ HNOS.", 20, CellAlign::Left, 1);
  w.Cell("P\xE1gina $#P", 14, CellAlign::Centre, 1);
  // Pages 3 to 1001 each hold only a page footer, so the last one shows its number as 1.001.
  for (int page = 3; page <= 1001; ++page) w.PageBreak().Cell("P\xE1gina $#P", 14, CellAlign::Centre, 1);
  return w.Bytes();
}

TEST_F(TrfconvFind, PrintsEveryMatchingCellWithItsPageInReportOrder) {
  const std::string report = scratch_.write("clientes.trf", ClientsReport());

  // Loose matching ignores case and accents: munoz finds both cells, each printed as page, tab and
  // the cell converted to UTF-8.
  const Outcome loose = Find({report, "munoz"});
  EXPECT_EQ(0, loose.code) << loose.err;
  EXPECT_EQ("1\tMuñoz\n2\tMUÑOZ HNOS.\n", loose.out);

  // With --exact case matters, so the upper-case cell on page 2 is left out.
  const Outcome exact = Find({report, "Muñoz", "--exact"});
  EXPECT_EQ(0, exact.code) << exact.err;
  EXPECT_EQ("1\tMuñoz\n", exact.out);

  // The page number as the page shows it, thousands separator included.
  const Outcome numbered = Find({report, "PAGINA 1.001"});
  // The search runs on the drawn text, where $#P has already become the page number.
  EXPECT_EQ(0, numbered.code) << numbered.err;
  EXPECT_EQ("1001\tPágina 1.001\n", numbered.out);

  // Layout options before the file change neither the match nor its page.
  const Outcome layout = Find({"--zoom", "50", "--font", "Courier New,12", report, "nunez"});
  EXPECT_EQ(0, layout.code) << layout.err;
  EXPECT_EQ("2\tNúñez\n", layout.out);
}

// Exit 0 means a match, 1 no match or an unreadable file, 2 a bad command line.
TEST_F(TrfconvFind, ExitsOneWhenNothingMatchesAndTwoOnAUsageError) {
  const std::string report = scratch_.write("clientes.trf", ClientsReport());
  const Outcome none = Find({report, "Gómez"});
  EXPECT_EQ(1, none.code);
  EXPECT_EQ("", none.out);
  EXPECT_EQ("", none.err);

  // $#P is never searched as written, only the page number that replaces it.
  const Outcome escape = Find({report, "$#P"});
  EXPECT_EQ(1, escape.code) << "the escape is never drawn";

  const Outcome cased = Find({report, "muñoz", "--exact"});
  EXPECT_EQ(1, cased.code);

  const Outcome usage = TrfconvProcess(scratch_).Run({"find", report});
  EXPECT_EQ(2, usage.code);
  EXPECT_NE(std::string::npos, usage.err.find("falta el texto que buscar")) << usage.err;

  // A missing file is exit 1, not 2, with the reason on standard error.
  const Outcome missing = Find({scratch_.path("no-existe.trf"), "x"});
  EXPECT_EQ(1, missing.code);
  EXPECT_NE(std::string::npos, missing.err.find("No existe el archivo")) << missing.err;
}

TEST_F(TrfconvFind, SearchesATextFileLineByLineInEitherEncoding) {
  // CR LF line ends are dropped from the printed lines.
  const std::string ansi = scratch_.write("notas.txt", "Pedido 7\r\nSe\xF1or Mu\xF1oz\r\nse\xF1ora Mu\xF1oz\r\n");
  const Outcome o = Find({ansi, "SENOR MUNOZ"});
  EXPECT_EQ(0, o.code) << o.err;
  EXPECT_EQ("1\tSeñor Muñoz\n", o.out);
  // Both lines carry the same 1, so that prefix is not a line number.
  EXPECT_EQ("1\tSeñor Muñoz\n1\tseñora Muñoz\n", Find({ansi, "muñoz"}).out);

  // This source file, and so this text, is UTF-8.
  const std::string utf8 = scratch_.write("notas-utf8.txt", "Pedido 7\nGarcía Núñez\n");
  EXPECT_EQ("1\tGarcía Núñez\n", Find({utf8, "garcia nunez"}).out);
}

TEST_F(TrfconvFind, AMatchWithALineBreakInItsCellStaysOnOneLine) {
  ReportWriter w;
  w.Head();
  // The CR LF inside the cell comes out as two spaces, keeping each match on one output line.
  w.Cell("Nota:\r\nrevisar", 20, CellAlign::Left, 1);
  const Outcome o = Find({scratch_.write("nota.trf", w.Bytes()), "revisar"});
  EXPECT_EQ(0, o.code) << o.err;
  EXPECT_EQ("1\tNota:  revisar\n", o.out);
}

}  // namespace
}  // namespace tolv
