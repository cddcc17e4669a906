/*
 * Checks Paginate, which reads a report written by ReportWriter from a ReportSource and stores
 * each laid-out record in a WorkFile, tagged with its page. Run writes the bytes to a scratch
 * file, opens it as the source, creates the work file and paginates with a page height of whole
 * lines plus two pixels. Laid reads the work file back as "page text" lines for comparison. One
 * table-driven test walks the layout rules for headers, footers, headings, keep-together, page
 * breaks, replace commands and unknown records. Others check progress reporting, cancelling, long
 * line feeds, a failing write under a file-size limit, random record streams and the per-page
 * callback.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "support/FileSizeLimit.h"
#include "support/ScratchFolder.h"
#include "common/SystemError.h"
#include "report/Paginator.h"
#include "report/ReportSource.h"
#include "report/ReportWriter.h"
#include "report/WorkFile.h"
#include "support/RecordingServices.h"

namespace tolv {
namespace {

using testing::RecordingServices;
using testing::ScratchFolder;

// Default line height in pixels for Run and for the callback test.
constexpr std::int64_t kLine = 10;

// Cells that each take a line of their own.
void Lines(ReportWriter& w, std::initializer_list<std::string_view> texts) {
  // Each text is 5 wide, left-aligned, with one line feed after it.
  for (std::string_view t : texts) w.Cell(t, 5, CellAlign::Left, 1);
}

class PaginateTest : public ::testing::Test {
 protected:
  // Lays the report out on pages of `lines` lines of kLine pixels, as the
  // page geometry sizes them (two pixels to spare).
  PaginationResult Run(const std::string& bytes, std::int64_t lines,
                       std::int64_t lineHeight = kLine) {
    // Every run uses the same file name, and the fixture's source and work file are opened afresh
    // for it.
    const std::string path = folder_.write("informe.trf", bytes);
    EXPECT_TRUE(source_.Open(path));
    EXPECT_TRUE(work_.Create(path, folder_.dir()));
    // For 4 lines of 10 px the page is 42 px high: four lines fit, and a fifth, ending at 50, does
    // not.
    return Paginate(source_, work_, {lines * lineHeight + 2, lineHeight});
  }

  // The work file as "page text" for cells, "page L<n>" for line feeds, "page F" for fonts.
  std::vector<std::string> Laid() {
    std::vector<std::string> out;
    WorkReader reader(work_);
    WorkRecord w;
    while (reader.Read(w)) {
      const ReportRecord& r = w.record;
      // Records other than cells and line feeds show only their kind letter, so a font record
      // reads "page F".
      std::string what = r.kind == 'T'   ? std::string(r.text())
                         : r.kind == 'L' ? "L" + std::to_string(r.p(2))
                                         : std::string(1, r.kind);
      out.push_back(std::to_string(w.page) + " " + what);
    }
    return out;
  }

  ScratchFolder folder_;
  ReportSource source_;
  WorkFile work_;
};

TEST_F(PaginateTest, LaysRecordsOutAsTheLayoutRulesSay) {
  struct Case {
    const char* what;
    std::function<void(ReportWriter&)> report;  // after the head
    std::int64_t lines;
    std::vector<std::string> laid;
    std::int32_t pages;
  };
  using V = std::vector<std::string>;
  const Case cases[] = {
      {"a first cell begins page 1", [](ReportWriter& w) { Lines(w, {"a"}); }, 4, V{"1 a"}, 1},
      {"pages break on height",
       [](ReportWriter& w) {
         Lines(w, {"a", "b", "c", "d", "e", "f"});
       },
       4, V{"1 a", "1 b", "1 c", "1 d", "2 e", "2 f"}, 2},
      {"cells that do not advance share a line",
       [](ReportWriter& w) {
         w.Cell("a", 3).Cell("b", 3, CellAlign::Left, 1).Cell("c", 3).Cell("d", 3);
       },
       1, V{"1 a", "1 b", "2 c", "2 d"}, 2},
      {"the heading starts every page",
       [](ReportWriter& w) {
         // The heading takes a line on every page, leaving two of the three for text.
         w.Heading("H", 1);
         Lines(w, {"a", "b", "c", "d"});
       },
       3, V{"1 H", "1 a", "1 b", "2 H", "2 c", "2 d"}, 2},
      {"the header is captured, then repeated",
       [](ReportWriter& w) {
         // Header cells are kept and written first on every page. Two header lines leave two of
         // the four for body text.
         w.HeaderStart();
         Lines(w, {"h1", "h2"});
         w.HeaderStop();
         Lines(w, {"a", "b", "c", "d"});
       },
       4, V{"1 h1", "1 h2", "1 a", "1 b", "2 h1", "2 h2", "2 c", "2 d"}, 2},
      {"C 6 stops repeating the header",
       [](ReportWriter& w) {
         w.HeaderStart();
         Lines(w, {"h"});
         // Turning repeat off right after capture means the header never appears, not even on page
         // 1.
         w.HeaderStop().HeaderRepeat(false);
         Lines(w, {"a", "b", "c", "d", "e"});
       },
       4, V{"1 a", "1 b", "1 c", "1 d", "2 e"}, 2},
      {"C 3 writes the header where it fits",
       [](ReportWriter& w) {
         w.HeaderStart();
         Lines(w, {"h"});
         w.HeaderStop().HeaderRepeat(false);
         Lines(w, {"a"});
         w.HeaderEmit();
         Lines(w, {"b"});
       },
       4, V{"1 a", "1 h", "1 b"}, 1},
      {"C 3 begins a page with the header when it does not fit",
       [](ReportWriter& w) {
         w.HeaderStart();
         Lines(w, {"h"});
         w.HeaderStop().HeaderRepeat(false);
         Lines(w, {"a", "b"});
         // a and b fill the two-line page, so the emitted header cannot fit and opens page 2.
         w.HeaderEmit();
         Lines(w, {"c"});
       },
       2, V{"1 a", "1 b", "2 h", "2 c"}, 2},
      {"the footer has its room and ends every page but the last",
       [](ReportWriter& w) {
         // The footer's line is reserved on every page, so three-line pages hold two body lines.
         // The last page, page 3 with e, gets no footer.
         w.FooterStart();
         Lines(w, {"f"});
         w.FooterStop();
         Lines(w, {"a", "b", "c", "d", "e"});
       },
       3, V{"1 a", "1 b", "1 f", "2 c", "2 d", "2 f", "3 e"}, 3},
      {"E 6 before the first page: no footer room, no footer",
       [](ReportWriter& w) {
         w.FooterStart();
         Lines(w, {"f"});
         // FooterOn(false) before page 1 frees the reserved line, so page 1 takes three body
         // lines.
         w.FooterStop().FooterOn(false);
         Lines(w, {"a", "b", "c", "d"});
       },
       3, V{"1 a", "1 b", "1 c", "2 d"}, 2},
      {"keep-together breaks when too few lines remain",
       [](ReportWriter& w) {
         Lines(w, {"a", "b", "c", "d", "e", "f", "g"});
         // After 7 of 10 lines only 3 remain, fewer than the 5 asked for, so x goes to page 2. In
         // the next case, after 4 lines the 6 left are enough.
         w.KeepTogether(5);
         Lines(w, {"x"});
       },
       10, V{"1 a", "1 b", "1 c", "1 d", "1 e", "1 f", "1 g", "2 x"}, 2},
      {"keep-together with room changes nothing",
       [](ReportWriter& w) {
         Lines(w, {"a", "b", "c", "d"});
         w.KeepTogether(5);
         Lines(w, {"x"});
       },
       10, V{"1 a", "1 b", "1 c", "1 d", "1 x"}, 1},
      {"a break at the end adds no page",
       [](ReportWriter& w) {
         Lines(w, {"a"});
         // A break with nothing after it creates no empty page.
         w.PageBreak();
       },
       4, V{"1 a"}, 1},
      {"a break moves the next text to a new page",
       [](ReportWriter& w) {
         Lines(w, {"a"});
         w.PageBreak();
         Lines(w, {"b"});
       },
       4, V{"1 a", "2 b"}, 2},
      {"C 7 replaces a header line with the next cell",
       [](ReportWriter& w) {
         w.HeaderStart();
         Lines(w, {"h1", "h2"});
         w.HeaderStop().HeaderReplace(2);
         Lines(w, {"r", "a"});
         w.PageBreak();
         Lines(w, {"b"});
       },
       4, V{"1 h1", "1 r", "1 a", "2 h1", "2 r", "2 b"}, 2},
      {"E 7 replaces a footer line and its height counts",
       [](ReportWriter& w) {
         w.FooterStart();
         Lines(w, {"f"});
         // FooterReplace(1) puts the line feed of 2 in the footer's place, so the footer now takes
         // two lines. That leaves a and b on page 1 and c and d on page 2, which, as the last
         // page, has no footer.
         w.FooterStop().FooterReplace(1).LineFeed(2);
         Lines(w, {"a", "b", "c", "d"});
       },
       4, V{"1 a", "1 b", "1 L2", "2 c", "2 d"}, 2},
      {"a replace beyond the list consumes the record",
       [](ReportWriter& w) {
         // With no header captured, the replace still consumes the next cell, so "gone" is never
         // laid out.
         w.HeaderReplace(3);
         Lines(w, {"gone", "a"});
       },
       4, V{"1 a"}, 1},
      {"fonts and line feeds before the first page get page 0",
       [](ReportWriter& w) {
         // Records laid out before the first cell belong to page 0.
         w.Font("Arial", 10).LineFeed(1);
         Lines(w, {"a"});
       },
       4, V{"0 F", "0 L1", "1 a"}, 1},
      {"unknown kinds and subtypes do nothing",
       [](ReportWriter& w) {
         // None of these records reaches the work file, and none changes the one-line pages of a
         // and b.
         w.Record('D', 1, {5})
             .Record('G', 0, {}, "x")
             .Record('Q', 3)
             .Record('C', 9)
             .Record('E', 3)
             .Record('N', 9)
             .Record('I', 1);
         Lines(w, {"a", "b"});
       },
       1, V{"1 a", "2 b"}, 2},
      {"N 2 that fits writes the heading and sets Y to its advance",
       [](ReportWriter& w) {
         w.Heading("H", 1);
         Lines(w, {"a", "b"});
         w.EmitHeading();
         Lines(w, {"c", "d", "e", "f"});
       },
       4, V{"1 H", "1 a", "1 b", "1 H", "1 c", "1 d", "1 e", "2 H", "2 f"}, 2},
      {"N 2 that does not fit begins a page",
       [](ReportWriter& w) {
         w.Heading("H", 1);
         Lines(w, {"a"});
         // H and a fill the two-line page, so the emitted heading opens page 2 and is written
         // there only once.
         w.EmitHeading();
         Lines(w, {"b"});
       },
       2, V{"1 H", "1 a", "2 H", "2 b"}, 2},
      {"N 3 clears the heading",
       [](ReportWriter& w) {
         w.Heading("H", 1);
         Lines(w, {"a"});
         // After ClearHeading the new page starts with no heading.
         w.ClearHeading().PageBreak();
         Lines(w, {"b"});
       },
       4, V{"1 H", "1 a", "2 b"}, 2},
      {"an empty report lays out nothing", [](ReportWriter&) {}, 4, V{}, 0},
  };
  // Each case starts from a fresh writer with its head, but all cases share the fixture's source
  // and work file.
  for (const Case& c : cases) {
    ReportWriter writer;
    writer.Head();
    c.report(writer);
    const PaginationResult result = Run(writer.Bytes(), c.lines);
    EXPECT_EQ(result.status, PaginationStatus::Completed) << c.what;
    EXPECT_EQ(result.pageCount, c.pages) << c.what;
    EXPECT_EQ(Laid(), c.laid) << c.what;
  }
}

TEST_F(PaginateTest, ReportsProgressInSourceBytes) {
  RecordingServices services;
  ReportWriter writer;
  writer.Head().Font("Courier New", 10);
  Lines(writer, {"uno", "dos", "tres"});
  // Four records follow the head, a font and three cells, and services.steps is expected to equal
  // that count.
  Run(writer.Bytes(), 4);
  ASSERT_EQ(services.opened.size(), 1u);
  const RecordingServices::Progress& p = services.opened[0];
  EXPECT_EQ(p.mode, 3);
  EXPECT_EQ(p.animation, 5);
  EXPECT_EQ(p.total, writer.Bytes().size());
  EXPECT_EQ(p.title, "Recuperando Informe ...");
  EXPECT_EQ(p.text, "");
  EXPECT_EQ(services.done, writer.Bytes().size() - 11);  // the head was read when opening
  EXPECT_EQ(services.steps, 4);
  EXPECT_EQ(services.closes, 1);
  EXPECT_FALSE(services.progressIsOpen);
}

TEST_F(PaginateTest, CancelKeepsThePagesBegun) {
  RecordingServices services;
  services.cancelAfterSteps = 6;  // the sixth record (P 1 P 2 P 3) begins page 3
  ReportWriter writer;
  writer.Head();
  // Each round writes a page break and then a cell, so the records alternate P and T, and each
  // cell stands alone on a new page.
  for (int i = 1; i <= 6; ++i) Lines(writer.PageBreak(), {std::to_string(i)});
  // Cancelling leaves the status Cancelled but keeps the three pages and cells already written.
  const PaginationResult result = Run(writer.Bytes(), 4);
  EXPECT_EQ(result.status, PaginationStatus::Cancelled);
  EXPECT_EQ(result.pageCount, 3);
  EXPECT_EQ(Laid(), (std::vector<std::string>{"1 1", "2 2", "3 3"}));
  EXPECT_EQ(services.closes, 1);
}

// With a line of 257 pixels one line feed of 255 lines is 65535 pixels: a
// 16-bit height would wrap to just under where it stood and keep the next
// text on a full page.
TEST_F(PaginateTest, LongLineFeedsAlwaysMoveTheNextTextToANewPage) {
  ReportWriter writer;
  writer.Head();
  Lines(writer, {"a"});
  writer.LineFeed(255);
  Lines(writer, {"b"});
  // Pages of 5 lines of 257 px are 1287 px high, and the feed of 255 lines, 65535 px, goes far
  // beyond that.
  Run(writer.Bytes(), 5, 257);
  EXPECT_EQ(Laid(), (std::vector<std::string>{"1 a", "1 L255", "2 b"}));
}

TEST_F(PaginateTest, WriteFailureKeepsTheStoredPagesAndSaysWhy) {
  RecordingServices services;
  ReportWriter writer;
  writer.Head();
  // Lines are numbered from 0, so the 101st record is "100".
  for (int i = 0; i < 4000; ++i) Lines(writer, {std::to_string(i)});
  const std::int64_t room = 101;  // 25 pages of 4 lines and one record of page 26
  PaginationResult result;
  {
    // The limit lets the work file hold the 101 records and makes the next write fail with EFBIG.
    // It is lifted when limit leaves the block.
    testing::FileSizeLimit limit(room * sizeof(WorkRecord) + 100);
    result = Run(writer.Bytes(), 4);
  }
  EXPECT_EQ(result.status, PaginationStatus::WriteFailed);
  EXPECT_EQ(result.errorText, SystemErrorText(EFBIG));
  EXPECT_EQ(result.pageCount, 26);
  // The 101 stored records stay readable after the failure.
  EXPECT_EQ(work_.Count(), room);
  EXPECT_EQ(Laid().back(), "26 100");
  EXPECT_EQ(services.closes, 1);
}

// Whatever the records say, the work file holds laid-out kinds only, in page order.
TEST_F(PaginateTest, AnyRecordStreamGivesAnOrderedWorkFile) {
  // A fixed seed makes every run draw the same streams.
  std::mt19937 random(99);
  // The kinds include ones the cases above show laying out nothing. Subtypes run 0 to 8, the six
  // parameters 0 to 3, and texts 0 to 2 characters.
  const std::string kinds = "CEFLNPRTIDZ";
  for (int round = 0; round < 20; ++round) {
    ReportWriter writer;
    writer.Head();
    for (int i = 0; i < 2000; ++i) {
      const char kind = kinds[random() % kinds.size()];
      const auto small = [&random] { return static_cast<std::uint8_t>(random() % 4); };
      writer.Record(kind, static_cast<std::uint8_t>(random() % 9),
                    {small(), small(), small(), small(), small(), small()},
                    std::string(random() % 3, 'x'));
    }
    // Pages hold 1 to 20 lines.
    const PaginationResult result = Run(writer.Bytes(), 1 + random() % 20);
    ASSERT_EQ(result.status, PaginationStatus::Completed);
    std::int32_t previous = 0;
    WorkReader reader(work_);
    WorkRecord w;
    while (reader.Read(w)) {
      // Page numbers never fall and never pass the page count, and only F, L and T records may be
      // stored.
      ASSERT_GE(w.page, previous);
      ASSERT_LE(w.page, result.pageCount);
      ASSERT_NE(std::string("FLT").find(w.record.kind), std::string::npos);
      previous = w.page;
    }
  }
}

// A report of headed pages with a footer, `lines` numbered lines in all.
std::string HeadedReport(int lines) {
  ReportWriter writer;
  writer.Head();
  writer.HeaderStart();
  // The one-line header and one-line footer take two lines of every page.
  Lines(writer, {"cabecera"});
  writer.HeaderStop().FooterStart();
  Lines(writer, {"pie"});
  writer.FooterStop();
  for (int i = 1; i <= lines; ++i) Lines(writer, {std::to_string(i)});
  return writer.Bytes();
}

// The records of pages 1..last (with page 0's) of a work file listing.
std::vector<std::string> PagesUpTo(const std::vector<std::string>& laid, int last) {
  std::vector<std::string> out;
  // std::stoi reads the page number before the space and stops there.
  for (const std::string& line : laid)
    if (std::stoi(line) <= last) out.push_back(line);
  return out;
}

// Whoever shows pages while the layout goes on is told of each page once all
// of it (its footer too) is in the work file, and may stop the layout there.
TEST_F(PaginateTest, TellsEachPageOnceAllItsRecordsAreWritten) {
  const std::string report = HeadedReport(20);  // 3 lines a page: 7 pages
  // The whole layout, taken once with no stopping callback, is the reference that each stopped run
  // is compared with.
  const std::vector<std::string> whole = [&] {
    RecordingServices services;
    EXPECT_EQ(Run(report, 5).pageCount, 7);
    return Laid();
  }();

  // A stop at 0 never happens, since pages are numbered from 1, so that run completes.
  for (const int stopAt : {0, 1, 4}) {
    SCOPED_TRACE("stopped at page " + std::to_string(stopAt));
    RecordingServices services;
    const std::string path = folder_.write("informe.trf", report);
    ASSERT_TRUE(source_.Open(path));
    ASSERT_TRUE(work_.Create(path, folder_.dir()));
    PaginationInput input{5 * kLine + 2, kLine};
    std::vector<int> told;
    // Called with the number of finished pages. At that moment the work file must hold exactly
    // those pages, page 0 included, as the full layout does, and returning false stops the layout.
    input.pageDone = [&](std::int32_t pages) {
      told.push_back(pages);
      EXPECT_EQ(PagesUpTo(Laid(), pages), PagesUpTo(whole, pages));
      // The progress window gives way once page 1 can be shown.
      EXPECT_FALSE(services.progressIsOpen);
      return pages != stopAt;
    };
    const PaginationResult result = Paginate(source_, work_, input);
    // A completed run is told pages 1 to 6 only; page 7, the last, is not reported through the
    // callback.
    const int last = stopAt == 0 ? 6 : stopAt;
    std::vector<int> expected;
    for (int p = 1; p <= last; ++p) expected.push_back(p);
    EXPECT_EQ(told, expected);
    EXPECT_EQ(services.closes, 1);
    if (stopAt == 0) {
      EXPECT_EQ(result.status, PaginationStatus::Completed);
      EXPECT_EQ(result.pageCount, 7);
      EXPECT_EQ(Laid(), whole);
    } else {
      EXPECT_EQ(result.status, PaginationStatus::Cancelled);
      EXPECT_EQ(result.pageCount, stopAt + 1) << "the page begun stays";
      EXPECT_EQ(PagesUpTo(Laid(), stopAt), PagesUpTo(whole, stopAt));
    }
  }
}

}  // namespace
}  // namespace tolv
