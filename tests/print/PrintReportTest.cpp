/*
 * Checks PrintReport from the work file through to the fake printer and the progress display. It
 * prints a page range as sheets numbered from one and sets copies only when more than one is
 * wanted. It aborts on Cancel and turns any failure into a Failed outcome with one error notice
 * for the caller to show. It refuses a second print while one runs, keeps its own place in the
 * work file while the screen reads elsewhere, and starts nothing for an empty file. Print mirrors
 * the command by passing the outcome to ShowOutcome.
 */
#include "print/PrintReport.h"

#include <gtest/gtest.h>

#include "FakeJobPrinter.h"
#include "PrintFixture.h"
#include "RecordingPrintProgress.h"
#include "print/PrintGuard.h"
#include "report/WorkFile.h"
#include "support/ScratchFolder.h"

namespace tolv::testing {
namespace {

class PrintReportTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(work.Create("informe.trf", folder.dir())); }

  // Ten pages of one numbered cell and a line feed each.
  void TenPages() {
    for (int page = 1; page <= 10; ++page) {
      // $#P becomes the sheet number within the job and the trailing number is the work page, so
      // each sheet shows both.
      work.Write(page, Cell("Hoja $#P de " + std::to_string(page), 20));
      work.Write(page, Feed(1));
    }
    work.Flush();
  }

  // As the print command does: the job, then what it answered shown to the user.
  void Print(std::int32_t from, std::int32_t to, std::uint8_t copies = 1, bool collate = false) {
    // By default one copy, not collated.
    ShowOutcome(PrintReport(work, printer, settings, from, to, copies, collate));
  }

  ScratchFolder folder;
  WorkFile work;
  FakeJobPrinter printer;
  PumpedClockServices services;
  RecordingPrintProgress progress;
  PrintSettings settings{FontSpec{"Courier New", 10, kPlain, kBlack}, kBlack, 20, 15, "Informe"};
};

TEST_F(PrintReportTest, RangeOfThreePagesPrintsThreeSheetsCountingEveryRecord) {
  TenPages();
  Print(3, 5);

  ASSERT_EQ(printer.jobs, std::vector<std::string>{"Informe"});
  ASSERT_EQ(printer.sheets.size(), 3u);
  // Pages 3 to 5 print as sheets 1 to 3.
  const char* expected[] = {"Hoja 1 de 3", "Hoja 2 de 4", "Hoja 3 de 5"};
  for (std::size_t s = 0; s < 3; ++s) {
    ASSERT_EQ(printer.texts(s).size(), 1u);
    EXPECT_EQ(printer.texts(s)[0].text.substr(0, 11), expected[s]);
  }
  EXPECT_EQ(printer.ended, 1);
  EXPECT_EQ(printer.aborted, 0);
  EXPECT_TRUE(printer.copyCalls.empty());
  EXPECT_EQ(progress.title, "Informe");
  EXPECT_EQ(progress.printerName, "Laser");
  // The maximum and final position are 20, two records for each of the ten pages, although only
  // six of them lie in the range.
  EXPECT_EQ(progress.maximum, 20);
  EXPECT_EQ(progress.position, 20);
  // Progress hears of sheets 2 and 3; the first sheet is not reported.
  EXPECT_EQ(progress.pages, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(progress.closes, 1);
  EXPECT_TRUE(services.errors.empty());
}

TEST_F(PrintReportTest, PagesWithoutCellsStartNoSheetButTheirFeedsMoveTheFirstSheetDown) {
  // Page 1 has only a feed, so it starts no sheet, but its two lines still push page 2's cell down
  // on the first sheet.
  work.Write(1, Feed(2));
  work.Write(2, Cell("a", 4));
  work.Write(4, Cell("b", 4));  // page 3 has no records
  work.Flush();
  Print(1, 4);

  ASSERT_EQ(printer.sheets.size(), 2u);
  // 10 pixels per mm; line height 38 + 10; texts start 1 mm in, half a mm down.
  EXPECT_EQ(printer.texts(0).at(0).x, 200 + 10);
  // 150 + 96 + 5 = 251.
  EXPECT_EQ(printer.texts(0).at(0).y, 150 + 2 * 48 + 5);
  EXPECT_EQ(printer.texts(1).at(0).text.substr(0, 1), "b");
  // The second sheet starts at the top margin; feeds from earlier pages do not carry over.
  EXPECT_EQ(printer.texts(1).at(0).y, 150 + 5);
}

TEST_F(PrintReportTest, OnlySeveralCopiesSetCopiesAndCollation) {
  TenPages();
  struct Case {
    std::uint8_t copies;
    bool collate;
    std::vector<std::pair<int, bool>> calls;
  };
  // Zero or one copy makes no setCopies call; two or more make one, with collation passed as
  // asked.
  const Case cases[] = {{0, true, {}}, {1, true, {}}, {2, false, {{2, false}}}, {3, true, {{3, true}}}};
  for (const Case& c : cases) {
    printer.copyCalls.clear();
    Print(1, 10, c.copies, c.collate);
    EXPECT_EQ(printer.copyCalls, c.calls) << int{c.copies};
  }
}

TEST_F(PrintReportTest, CancelAbortsAtTheNextRecordWithoutAMessage) {
  TenPages();
  // The progress answers Cancel at its fifth advance.
  progress.cancelAt = 5;
  Print(1, 10);

  EXPECT_EQ(printer.aborted, 1);
  // Cancelling aborts the document instead of ending it, and shows no error.
  EXPECT_EQ(printer.ended, 0);
  // The record after the Cancel is still read, without effect.
  EXPECT_EQ(progress.position, 6);
  EXPECT_EQ(progress.closes, 1);
  EXPECT_TRUE(services.errors.empty());
}

TEST_F(PrintReportTest, FailuresAnswerOneErrorAndAbortTheJob) {
  TenPages();
  struct Case {
    const char* what;
    std::function<void(FakeJobPrinter&)> arrange;
    const char* details;
    int opens;
  };
  const Case cases[] = {
      {"no printers", [](FakeJobPrinter& p) { p.installed.clear(); },
       "&No se encuentran impresoras instaladas", 0},
      {"refused document", [](FakeJobPrinter& p) { p.failBegin = true; }, "impresora desconectada", 0},
      {"queue stops mid-job", [](FakeJobPrinter& p) { p.failOnSheet = 2; }, "cola detenida", 1},
  };
  for (const Case& c : cases) {
    // A fresh printer for each case, so one case's failure setting does not reach the next.
    FakeJobPrinter failing;
    c.arrange(failing);
    progress.opens = progress.closes = 0;
    const Outcome outcome = PrintReport(work, failing, settings, 1, 10, 1, false);

    EXPECT_EQ(outcome.kind(), Outcome::Kind::Failed) << c.what;
    // The details are the exception's text, or a fixed message when no printer is installed.
    EXPECT_EQ(outcome.notices(), (std::vector<Notice>{{Notice::Dialog::ErrorDialog,
                                                       "Fallo en Impresi\xF3n", c.details}}))
        << c.what;
    EXPECT_TRUE(services.errors.empty()) << c.what << ": the caller shows it";
    EXPECT_EQ(failing.ended, 0) << c.what;
    EXPECT_FALSE(failing.printing()) << c.what;
    // Progress opens only when the failure comes after the job began printing, as when the first
    // newSheet throws, and it closes as often as it opened.
    EXPECT_EQ(progress.opens, c.opens) << c.what;
    EXPECT_EQ(progress.closes, c.opens) << c.what;
  }
}

TEST_F(PrintReportTest, AnotherPrintWhileOneRunsIsRefused) {
  TenPages();
  bool sawGuard = false;
  // The callback runs between sheets of the job, the way the message pump lets a second print
  // request in.
  printer.onSheet = [&] {
    sawGuard = PrintInProgress();
    Print(1, 10);  // the pump lets the user ask again
  };
  Print(1, 10);

  EXPECT_TRUE(sawGuard);
  EXPECT_EQ(printer.jobs.size(), 1u);
  // The nested request started no second job, and the first job still printed all ten sheets.
  EXPECT_EQ(printer.sheets.size(), 10u);
  // The guard is released when the job ends.
  EXPECT_FALSE(PrintInProgress());
}

// The user pages on screen while the job runs: the job still prints every page.
TEST_F(PrintReportTest, PagingOnScreenDuringTheJobMovesNothingInIt) {
  TenPages();
  WorkReader screen(work);
  std::int32_t shown = 1;
  progress.onAdvance = [&] {
    // Cycles the shown page through 2, 3, ..., 10, 1, one step at each progress advance.
    shown = shown % 10 + 1;
    screen.SeekPage(shown, 10, shown);
    WorkRecord w;
    screen.Read(w);
  };
  // Each sheet must still show its own page, so the job's place in the work file is kept apart
  // from the screen reader's.
  Print(1, 10);
  ASSERT_EQ(printer.sheets.size(), 10u);
  for (std::size_t s = 0; s < 10; ++s) {
    ASSERT_EQ(printer.texts(s).size(), 1u);
    const std::string n = std::to_string(s + 1);
    const std::string expected = "Hoja " + n + " de " + n;
    EXPECT_EQ(printer.texts(s)[0].text.substr(0, expected.size()), expected);
  }
  EXPECT_TRUE(services.errors.empty());
}

TEST_F(PrintReportTest, AnEmptyWorkFileStartsNoJob) {
  Print(1, 1);
  // With no records there is no job, and progress never opens.
  EXPECT_TRUE(printer.jobs.empty());
  EXPECT_EQ(progress.opens, 0);
}

}  // namespace
}  // namespace tolv::testing
