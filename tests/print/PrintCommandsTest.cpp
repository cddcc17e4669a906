/*
 * Checks the print commands over a work file of five one-cell pages and a fake printer. The
 * context carries the work file, printer, print settings, the page count and paper height the file
 * was laid out for, and two callbacks: one repaginates and answers three pages, the other asks
 * whether to go on with other paper and answers goOn. Both callbacks count their calls.
 * PrintChosenPages honours a dialog's page range and asks about a paper change, while
 * PrintAllPages does neither.
 */
#include "print/PrintCommands.h"

#include <gtest/gtest.h>

#include "FakeJobPrinter.h"
#include "PrintFixture.h"
#include "RecordingPrintProgress.h"
#include "report/WorkFile.h"
#include "support/ScratchFolder.h"

namespace tolv::testing {
namespace {

// Five pages laid out for A4 (297 mm high), one cell each.
class PrintCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(work.Create("informe.trf", folder.dir()));
    // Each page holds one cell two characters wide, so its text is p1 to p5.
    for (int page = 1; page <= 5; ++page) work.Write(page, Cell("p" + std::to_string(page), 2, 1));
    work.Flush();
  }

  std::vector<std::string> PrintedPages() const {
    std::vector<std::string> pages;
    // The first two characters of the first text on each sheet: the page name without the cell's
    // padding.
    for (std::size_t s = 0; s < printer.sheets.size(); ++s) pages.push_back(printer.texts(s).at(0).text.substr(0, 2));
    return pages;
  }

  ScratchFolder folder;
  WorkFile work;
  FakeJobPrinter printer;
  PumpedClockServices services;
  RecordingPrintProgress progress;
  int repaginations = 0;
  int questions = 0;
  bool goOn = true;  // the answer to the question about other paper
  PrintCommandContext context{work, printer, PrintSettings{FontSpec{"Courier New", 10, kPlain, kBlack}, kBlack, 10, 10, "Informe"},
                              5, 297,
                              [this] {
                                ++repaginations;
                                return 3;
                              },
                              [this] {
                                ++questions;
                                return goOn;
                              }};
};

TEST_F(PrintCommandsTest, TheChosenRangeOrElseEveryPageIsPrinted) {
  struct Case {
    PrintDialogChoice choice;
    std::vector<std::string> pages;
  };
  // A range is used only when the first field is set and it runs forwards from page 1 or later;
  // from 0, or from 3 to 2, falls back to every page.
  const Case cases[] = {
      {{true, 2, 3, 1, false}, {"p2", "p3"}},
      {{true, 4, 4, 1, false}, {"p4"}},
      {{false, 2, 3, 1, false}, {"p1", "p2", "p3", "p4", "p5"}},  // all, or a selection
      {{true, 0, 3, 1, false}, {"p1", "p2", "p3", "p4", "p5"}},
      {{true, 3, 2, 1, false}, {"p1", "p2", "p3", "p4", "p5"}},
  };
  for (const Case& c : cases) {
    // beginDocument clears the printer's sheets, so each case sees only its own job.
    EXPECT_TRUE(PrintChosenPages(context, c.choice).ok());
    EXPECT_EQ(PrintedPages(), c.pages) << c.choice.fromPage << "-" << c.choice.toPage;
  }
  EXPECT_EQ(questions, 0);
  EXPECT_EQ(repaginations, 0);
}

TEST_F(PrintCommandsTest, OtherPaperAsksAndRepaginatesOnlyWhenTheUserGoesOn) {
  printer.paperHeight = 279;  // Letter
  goOn = false;
  // Declining the other paper does nothing: no job starts and no repagination is made.
  EXPECT_EQ(PrintChosenPages(context, {}).kind(), Outcome::Kind::NothingToDo);
  EXPECT_EQ(questions, 1);
  EXPECT_TRUE(printer.jobs.empty());
  EXPECT_EQ(repaginations, 0);

  goOn = true;
  // An empty choice prints every page; after repaginating, the page count is the callback's three,
  // not the five the context started with.
  PrintChosenPages(context, {});
  EXPECT_EQ(repaginations, 1);
  // Every page of the new layout: the repagination left three.
  EXPECT_EQ(PrintedPages(), (std::vector<std::string>{"p1", "p2", "p3"}));
}

TEST_F(PrintCommandsTest, APrinterThatCannotTellItsPaperPrintsWithoutAsking) {
  printer.failQueries = true;
  // When the paper height query throws, the paper is taken as unchanged, so all five pages print
  // with no question.
  PrintChosenPages(context, {});
  EXPECT_EQ(questions, 0);
  EXPECT_EQ(printer.sheets.size(), 5u);
}

TEST_F(PrintCommandsTest, QuickPrintTakesEveryPageOnceWithoutAnyQuestion) {
  printer.paperHeight = 279;
  // setCopies records the call, so the record is cleared to show that quick print makes none of
  // its own.
  printer.setCopies(3, true);  // left by an earlier job
  printer.copyCalls.clear();
  EXPECT_TRUE(PrintAllPages(context).ok());
  EXPECT_EQ(questions, 0);
  EXPECT_EQ(printer.sheets.size(), 5u);
  EXPECT_TRUE(printer.copyCalls.empty());
  // PaperChanged compares the printer's current paper height, here 279, with the height passed in.
  EXPECT_TRUE(PaperChanged(printer, 297));
  EXPECT_FALSE(PaperChanged(printer, 279));
}

}  // namespace
}  // namespace tolv::testing
