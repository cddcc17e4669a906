/*
 * Tests searching a report's work file. ScanMatches reports each matching cell with its page and
 * cell index, and ReportFinder keeps the matches so Next, Previous and OnPage can walk them.
 * ReportFinderTest loads a report built with ReportWriter, or a plain text file, through a
 * ReportDocument, while FinderOnWorkFileTest writes records straight into a WorkFile. Progress
 * callbacks get records done and total and return whether to go on. A false return, a re-created
 * work file or a read error ends the search with the matches found so far. Texts are Windows-1252,
 * and Scan turns them into UTF-8 for comparison.
 */
#include "report/ReportFinder.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/Win1252.h"
#include "platform/FixedMetricsCanvas.h"
#include "report/ReportDocument.h"
#include "report/ReportWriter.h"
#include "report/TextImporter.h"
#include "report/WorkFile.h"
#include "support/RecordingServices.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::RecordingServices;
using testing::ScratchFolder;

constexpr MatchMode kLoose = MatchMode::IgnoreCaseAndAccents;

// Where a match was found: page number, zero-based cell index on that page, and the cell's text.
struct Hit {
  std::int32_t page, cell;
  std::string text;  // UTF-8
  friend bool operator==(const Hit&, const Hit&) = default;
};

// Lets GoogleTest print a Hit readably in failure messages.
void PrintTo(const Hit& h, std::ostream* os) { *os << h.page << "/" << h.cell << " «" << h.text << "»"; }

// Runs a scan with no progress callback and collects every hit in the order reported. Any status
// other than Complete fails the calling test.
std::vector<Hit> Scan(WorkFile& work, std::string_view needle, MatchMode mode = kLoose) {
  std::vector<Hit> hits;
  const FindStatus status =
      ScanMatches(work, TextMatcher(needle, mode), {}, [&hits](const FoundCell& c) {
        hits.push_back({c.at.page, c.at.cell, Win1252ToUtf8(c.text)});
      });
  EXPECT_EQ(status, FindStatus::Complete);
  return hits;
}

// Three pages of clients; each page ends with its number through the escape.
std::string ClientsReport() {
  // Converts the UTF-8 literals into the Windows-1252 bytes a report holds.
  const auto ansi = [](const char* utf8) { return *Utf8ToWin1252(utf8); };
  ReportWriter w;
  w.Head();
  w.Font("Courier New", 10);
  // Cell indices count across lines within a page: on page 1, "Muñoz" is cell 1, and on page 2 the
  // page-number cell is cell 2, as the finds below expect.
  w.Cell("Clientes", 20, CellAlign::Left, 1);
  w.Cell(ansi("Muñoz"), 10).Cell(ansi("Pérez"), 10, CellAlign::Right, 1);
  w.Cell(ansi("Página $#P"), 12, CellAlign::Centre, 1);
  w.PageBreak();
  w.Cell(ansi("Núñez"), 10, CellAlign::Left, 1);
  w.Cell(ansi("MUÑOZ HNOS."), 20, CellAlign::Left, 2);
  w.Cell(ansi("Página $#P"), 12, CellAlign::Centre, 1);
  w.PageBreak();
  w.Cell("nada que ver", 20, CellAlign::Left, 1);
  w.Cell(ansi("Página $#P"), 12, CellAlign::Centre, 1);
  return w.Bytes();
}

class ReportFinderTest : public ::testing::Test {
 protected:
  // doc takes the canvas and a path inside folder, so both are declared before doc and are built
  // first.
  ReportFinderTest() : doc(canvas, nullptr, folder.path("temp/")) { doc.UpdateGeometry(0); }

  RecordingServices services;
  ScratchFolder folder;
  FixedMetricsCanvas canvas{96};
  ReportDocument doc;
};

// Loose mode matches "munoz" against both the accented and the upper-case spelling. Exact mode
// only matches the same bytes, so "hnos." misses "HNOS.".
TEST_F(ReportFinderTest, FindsCellsAsTheyAreDrawnInReportOrder) {
  doc.LoadReport(folder.write("clientes.trf", ClientsReport()));
  ASSERT_EQ(doc.PageCount(), 3);
  WorkFile& work = doc.Work();

  EXPECT_EQ(Scan(work, "munoz"),
            (std::vector<Hit>{{1, 1, "Muñoz"}, {2, 1, "MUÑOZ HNOS."}}));
  EXPECT_EQ(Scan(work, "Muñoz", MatchMode::Exact), (std::vector<Hit>{{1, 1, "Muñoz"}}));
  EXPECT_EQ(Scan(work, "nunez"), (std::vector<Hit>{{2, 0, "Núñez"}}));
  // The page-number escape is searched as the page shows it, never as written.
  EXPECT_EQ(Scan(work, "pagina 2"), (std::vector<Hit>{{2, 2, "Página 2"}}));
  EXPECT_EQ(Scan(work, "Página").size(), 3u);
  // The escape itself is never found, because cells are searched with the page number already put
  // in.
  EXPECT_TRUE(Scan(work, "$#").empty());
  EXPECT_TRUE(Scan(work, "hnos.", MatchMode::Exact).empty());
  EXPECT_TRUE(Scan(work, "Gómez").empty());
}

TEST_F(ReportFinderTest, ATextFileIsSearchedLineByLine) {
  // Lines per page comes from the document's geometry, so the expected positions are computed from
  // it rather than fixed.
  const int perPage = doc.Geometry().linesPerPage();
  ASSERT_GT(perPage, 1);
  std::string text;
  const int lines = 2 * perPage + 3;
  for (int i = 1; i <= lines; ++i)
    text += (i % perPage == 2 ? "Se\xF1or Ib\xE1\xF1\x65z, fila " : "otra fila ") + std::to_string(i) + "\r\n";
  doc.LoadReport(folder.write("notas.txt", text));
  ASSERT_FALSE(doc.IsReport());

  std::vector<Hit> expected;
  for (int i = 1; i <= lines; ++i)
    if (i % perPage == 2)
      expected.push_back({(i - 1) / perPage + 1, (i - 1) % perPage, "Señor Ibáñez, fila " + std::to_string(i)});
  EXPECT_EQ(Scan(doc.Work(), "SENOR IBANEZ"), expected);
}

// Records written as layout writes them, without a layout; texts in Windows-1252.
class FinderOnWorkFileTest : public ::testing::Test {
 protected:
  // Each test gets its own work file in the scratch folder, and records go straight into it with
  // no layout step.
  FinderOnWorkFileTest() { EXPECT_TRUE(work.Create("hecho.trf", folder.dir())); }
  void Cell(std::int32_t page, std::string_view text) { work.Write(page, TextLineRecord(text)); }
  // An 'L' record of one line feed, ending the current line.
  void Feed(std::int32_t page) {
    ReportRecord r;
    r.kind = 'L';
    r.setP(2, 1);
    work.Write(page, r);
  }

  ScratchFolder folder;
  WorkFile work;
};

// Records on page 0 are counted as page 1, and page 1's cell indices continue after them, so
// "total" is at 1/1.
TEST_F(FinderOnWorkFileTest, WhatCameBeforePageOneIsFoundOnPageOne) {
  Cell(0, "cabecera Total");
  Feed(0);
  Cell(1, "total");
  Feed(1);
  Cell(2, "TOTAL");
  EXPECT_EQ(Scan(work, "total"),
            (std::vector<Hit>{{1, 0, "cabecera Total"}, {1, 1, "total"}, {2, 0, "TOTAL"}}));
}

// 10,000 records plus one on page 2 give the progress total of 10,001 that each call checks.
TEST_F(FinderOnWorkFileTest, AHugePageIsReadWholeAndAskedAboutAsItGoes) {
  // One page of more records than one read holds, with a match at either end.
  constexpr int kCells = 10000;
  for (int i = 0; i < kCells; ++i) Cell(1, i == 0 || i == kCells - 1 ? "aqu\xED" : "no");
  Cell(2, "aqui");
  std::vector<std::int64_t> asked;
  std::vector<CellPosition> found;
  const FindStatus status = ScanMatches(
      work, TextMatcher("AQUI", kLoose),
      [&asked](std::int64_t done, std::int64_t total) {
        EXPECT_EQ(total, kCells + 1);
        asked.push_back(done);
        return true;
      },
      [&found](const FoundCell& c) { found.push_back(c.at); });
  EXPECT_EQ(status, FindStatus::Complete);
  // The folded "AQUI" matches the accented cells at both ends of page 1 and the plain one on page
  // 2.
  EXPECT_EQ(found, (std::vector<CellPosition>{{1, 0}, {1, kCells - 1}, {2, 0}}));
  // Asked within the page (every few thousand records), at the page break and at the end.
  ASSERT_GE(asked.size(), 4u);
  EXPECT_EQ(asked.back(), kCells + 1);
  // The progress values must strictly rise.
  for (std::size_t i = 1; i < asked.size(); ++i) EXPECT_GT(asked[i], asked[i - 1]);
}

// Five pages with one matching cell each.
TEST_F(FinderOnWorkFileTest, StoppingKeepsWhatWasFoundBefore) {
  for (std::int32_t page = 1; page <= 5; ++page) Cell(page, "dato");
  ReportFinder finder;
  int pages = 0;
  const FindStatus status =
      finder.Find(work, TextMatcher("dato", kLoose), [&pages](std::int64_t, std::int64_t) {
        return ++pages < 2;  // asked as page 2 begins, then stops as page 3 begins
      });
  EXPECT_EQ(status, FindStatus::Cancelled);
  // Pages 1 and 2 were scanned before the stop, so their two matches stay; index 1 is page 2, cell
  // 0.
  ASSERT_EQ(finder.Count(), 2u);
  EXPECT_EQ(finder.Match(1), (CellPosition{2, 0}));
}

// The callback re-creates the work file once during the search and writes nine cells into the new
// file.
TEST_F(FinderOnWorkFileTest, ALayoutWhileTheWindowIsPumpedEndsTheSearch) {
  for (std::int32_t page = 1; page <= 3; ++page) Cell(page, "dato");
  ReportFinder finder;
  bool loaded = false;
  const FindStatus status =
      finder.Find(work, TextMatcher("dato", kLoose), [&](std::int64_t, std::int64_t) {
        if (!loaded) {
          loaded = true;
          EXPECT_TRUE(work.Create("otro.trf", folder.dir()));
          for (int i = 0; i < 9; ++i) Cell(1, "otro dato");
        }
        return true;
      });
  // The search ends Cancelled with only page 1's match, and the finder reports itself Stale.
  EXPECT_EQ(status, FindStatus::Cancelled);
  EXPECT_EQ(finder.Count(), 1u);
  EXPECT_TRUE(finder.Stale());
}

TEST_F(FinderOnWorkFileTest, NextAndPreviousWalkTheMatchesAndWrap) {
  // Matches: 1/1, 3/0, 3/2, 5/0.
  Cell(1, "x");
  Cell(1, "Mar");
  Cell(3, "mar");
  Cell(3, "y");
  Cell(3, "MAR");
  Cell(4, "z");
  Cell(5, "m\xE1r");
  ReportFinder finder;
  ASSERT_EQ(finder.Find(work, TextMatcher("mar", kLoose), {}), FindStatus::Complete);
  ASSERT_EQ(finder.Count(), 4u);

  using Step = std::pair<std::size_t, bool>;
  // 99 marks "no match", so both lambdas yield comparable pairs of index and wrap flag.
  const auto next = [&finder](CellPosition from) {
    const auto s = finder.Next(from);
    return s ? Step{s->index, s->wrapped} : Step{99, false};
  };
  const auto previous = [&finder](CellPosition from) {
    const auto s = finder.Previous(from);
    return s ? Step{s->index, s->wrapped} : Step{99, false};
  };
  EXPECT_EQ(next({1, -1}), (Step{0, false}));  // from the top of page 1
  EXPECT_EQ(next({1, 1}), (Step{1, false}));   // from a match: the one after it
  EXPECT_EQ(next({2, -1}), (Step{1, false}));  // from a page without matches
  EXPECT_EQ(next({3, 0}), (Step{2, false}));
  EXPECT_EQ(next({5, 0}), (Step{0, true}));    // past the last: back to the first
  EXPECT_EQ(previous({5, 0}), (Step{2, false}));
  EXPECT_EQ(previous({3, 0}), (Step{0, false}));
  EXPECT_EQ(previous({1, 1}), (Step{3, true}));  // before the first: on to the last
  EXPECT_EQ(previous({1, -1}), (Step{3, true}));

  // OnPage gives the half-open range of match indices on a page. Page 3 holds matches 1 and 2, so
  // it gives {1, 3}. Page 4 has none and gives an empty range at 3, and a page past the last gives
  // {4, 4}.
  EXPECT_EQ(finder.OnPage(3), (std::pair<std::size_t, std::size_t>{1, 3}));
  EXPECT_EQ(finder.OnPage(4), (std::pair<std::size_t, std::size_t>{3, 3}));
  EXPECT_EQ(finder.OnPage(9), (std::pair<std::size_t, std::size_t>{4, 4}));

  EXPECT_FALSE(finder.Stale());
  ASSERT_TRUE(work.Create("otro.trf", folder.dir()));  // a new layout
  EXPECT_TRUE(finder.Stale());

  // Searching the new, empty file leaves no matches, after which Next and Previous give nothing.
  finder.Find(work, TextMatcher("mar", kLoose), {});
  EXPECT_EQ(finder.Count(), 0u);
  EXPECT_FALSE(finder.Next({1, -1}).has_value());
  EXPECT_FALSE(finder.Previous({1, -1}).has_value());
}

TEST_F(FinderOnWorkFileTest, AReadErrorIsReportedWithWhatWasFoundBefore) {
  // 5000 matching records, 100 per page over 50 pages, flushed so the file holds them all before
  // it is cut.
  for (int i = 0; i < 5000; ++i) Cell(1 + i / 100, "dato");
  work.Flush();
  // Someone cuts the work file under the search.
  ASSERT_EQ(::truncate(work.Name().c_str(), 4096 * static_cast<off_t>(sizeof(WorkRecord))), 0);
  ReportFinder finder;
  // The cut makes the search end Failed, and FailureText describes why.
  EXPECT_EQ(finder.Find(work, TextMatcher("dato", kLoose), {}), FindStatus::Failed);
  // The matches read before the cut stay, however the reads were blocked.
  EXPECT_GT(finder.Count(), 0u);
  // Only the records left in the file, at most 4096, can have matched.
  EXPECT_LE(finder.Count(), 4096u);
  EXPECT_FALSE(finder.FailureText().empty());
}

}  // namespace
}  // namespace tolv
