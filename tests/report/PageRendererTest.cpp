/*
 * Checks PageRenderer against a FixedMetricsCanvas that records every drawing call, so each test
 * compares the recorded text-outs, lines, fills and moves with exact pixel rectangles. The Page
 * fixture sets up a 96-dpi canvas and a PageGeometry with an Arial 10 document font and margins,
 * and binds a renderer to both. T and F build cell and font records from plain fields. Tests cover
 * cell alignment and clipping, line feeds, page-number escapes, borders, font records under zoom,
 * shading, tabs, and recovery from a failing text-out. ShowPageTest writes a three-page work file
 * and checks that ShowPage clears the page, draws only the chosen page's records and reports read
 * failures through an Outcome.
 */
#include "report/PageRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/FixedMetricsCanvas.h"
#include "report/PageGeometry.h"
#include "report/ReportRecord.h"
#include "report/WorkFile.h"
#include "support/RecordingServices.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using Op = FixedMetricsCanvas::Op;

// Inputs of one text cell. T packs the left, right, top and bottom border widths into parameters 2
// to 5, and chars, linesAfter, align and shaded into parameters 6 to 9. The alignment cases show
// that align 1 is left, 2 is centred and 3 is right.
struct Cell {
  std::string text;
  int chars = 4;  // p6: the cell is chars + 1 widths wide
  int align = 1;
  int linesAfter = 0;
  int shaded = 0;
  int left = 0, right = 0, top = 0, bottom = 0;
};

// Each field is cast to one byte, so a value must stay within 0 to 255 to reach the record
// unchanged.
ReportRecord T(const Cell& c) {
  ReportRecord r;
  r.kind = 'T';
  r.setP(2, static_cast<std::uint8_t>(c.left));
  r.setP(3, static_cast<std::uint8_t>(c.right));
  r.setP(4, static_cast<std::uint8_t>(c.top));
  r.setP(5, static_cast<std::uint8_t>(c.bottom));
  r.setP(6, static_cast<std::uint8_t>(c.chars));
  r.setP(7, static_cast<std::uint8_t>(c.linesAfter));
  r.setP(8, static_cast<std::uint8_t>(c.align));
  r.setP(9, static_cast<std::uint8_t>(c.shaded));
  r.setText(c.text);
  return r;
}

// As the font test uses them, subtype 1 takes its name from the text, with p2 as the size and p3
// and p4 adding bold and italic. Subtype 2 goes back to the document font, subtype 3 changes the
// size by p2, and subtype 9 changes nothing.
ReportRecord F(int subtype, std::string name = {}, int p2 = 0, int p3 = 0, int p4 = 0) {
  ReportRecord r;
  r.kind = 'F';
  r.subtype = static_cast<std::uint8_t>(subtype);
  r.setP(2, static_cast<std::uint8_t>(p2));
  r.setP(3, static_cast<std::uint8_t>(p3));
  r.setP(4, static_cast<std::uint8_t>(p4));
  r.setText(name);
  return r;
}

// What one clipped text-out drew: its rectangle, origin and text.
struct Out {
  // The clip rectangle; x and y are where the text itself starts inside it.
  Rect rect;
  int x, y;
  std::string text;
  // The defaulted comparison lets EXPECT_EQ compare whole vectors of Out.
  friend bool operator==(const Out&, const Out&) = default;
};
// GoogleTest uses this overload to print an Out in failure messages, as {left,top,right,bottom
// @x,y 'text'}.
void PrintTo(const Out& o, std::ostream* os) {
  *os << "{" << o.rect.left << "," << o.rect.top << "," << o.rect.right << "," << o.rect.bottom
      << " @" << o.x << "," << o.y << " '" << o.text << "'}";
}

// A 96-dpi page (4 px/mm) in Arial 10: X is 6 x 16 px, LH = 20, text 2 px
// below the line top. The page image is 714 x 1002 px.
struct Page {
  // At 4 px/mm the 25 mm and 20 mm margins are 100 px and 80 px. They show in the printer case of
  // the tab test, where text lands at x 130 and y 81 instead of 30 and 1. ComputePageGeometry runs
  // only after the font and margins are set.
  explicit Page(bool proportional = false) : canvas(96, proportional) {
    FontSpec font;
    font.name = "Arial";
    font.size = 10;
    canvas.setFont(font);
    geometry.setDocumentFont(font);
    geometry.setLeftMarginMm(25);
    geometry.setTopMarginMm(20);
    geometry.ComputePageGeometry(canvas, nullptr);
    geometry.ApplyZoom(canvas, 0);
  }

  // Keeps only the parts of each text-out that the tests compare.
  std::vector<Out> Texts() const {
    std::vector<Out> out;
    for (const auto& d : canvas.texts()) out.push_back({d.rect, d.x, d.y, d.text});
    return out;
  }
  // Filters the recorded calls by operation, keeping their pen width, brush and rectangle for the
  // checks.
  std::vector<FixedMetricsCanvas::Drawn> Ops(Op op) const {
    std::vector<FixedMetricsCanvas::Drawn> out;
    for (const auto& d : canvas.drawn())
      if (d.op == op) out.push_back(d);
    return out;
  }

  FixedMetricsCanvas canvas;
  PageGeometry geometry;
  // Declared last because members are built in declaration order, and the renderer is constructed
  // from the canvas and geometry, which must already exist.
  PageRenderer renderer{canvas, geometry};
};

class PageRendererTest : public ::testing::Test {
protected:
  Page fixed;
  // References into fixed, so tests can name the canvas, geometry and renderer directly. They are
  // initialised after fixed, which is declared first.
  FixedMetricsCanvas& page = fixed.canvas;
  PageGeometry& geometry = fixed.geometry;
  PageRenderer& renderer = fixed.renderer;
};

// With X 6 px wide, a cell of c chars is (c + 1) * 6 px: 4 gives 30, 2 gives 18 and 6 gives 42, so
// the cells sit at 0, 30 and 48. Each text starts 3 px in at y 2, and its clip runs from y 1 to
// the line height of 20. Longer text is cut to chars, and padding fills the cell to chars. Only
// the last cell's line feed returns x to 0 and moves y one line down.
TEST_F(PageRendererTest, FixedPitchCellsRunAlongTheLineUntilALineFeed) {
  renderer.DrawRecord(T({.text = "ABCDEFG", .chars = 4}), 1);           // cut to 4
  renderer.DrawRecord(T({.text = "C", .chars = 2, .align = 3}), 1);
  renderer.DrawRecord(T({.text = "AB", .chars = 6, .align = 2, .linesAfter = 1}), 1);
  const std::vector<Out> expected = {
      {{0, 1, 30, 20}, 3, 2, "ABCD"},
      {{30, 1, 48, 20}, 33, 2, " C"},
      {{48, 1, 90, 20}, 51, 2, "  AB  "},
  };
  EXPECT_EQ(fixed.Texts(), expected);
  EXPECT_EQ(renderer.x(), 0);
  EXPECT_EQ(renderer.y(), 20);
}

// A line feed of 0 leaves x at the cell's right edge of 30. An L record with p2 of 2 goes to the
// line start two 20 px lines down, and it does so with a move to (0, 40).
TEST_F(PageRendererTest, LineFeedOfZeroStaysPut) {
  renderer.DrawRecord(T({.text = "A", .chars = 4}), 1);
  renderer.LineFeed(0);
  EXPECT_EQ(renderer.x(), 30);
  EXPECT_EQ(renderer.y(), 0);
  ReportRecord feed;
  feed.kind = 'L';
  feed.setP(2, 2);
  renderer.DrawRecord(feed, 1);
  EXPECT_EQ(renderer.x(), 0);
  EXPECT_EQ(renderer.y(), 40);
  ASSERT_FALSE(page.drawn().empty());
  EXPECT_EQ(page.drawn().back().op, Op::Move);
  EXPECT_EQ(page.drawn().back().rect, (Rect{0, 40, 0, 40}));
}

// "$#P" becomes the page number passed to DrawTextCell. The result, "Hoja 12", has 7 characters
// and is padded with blanks to the cell's 9.
TEST_F(PageRendererTest, PageNumberEscapeUsesTheGivenPage) {
  renderer.DrawTextCell(T({.text = "Hoja $#P", .chars = 9}), 12);
  ASSERT_EQ(fixed.Texts().size(), 1u);
  EXPECT_EQ(fixed.Texts()[0].text, "Hoja 12  ");
}

// A right border of width 2 is a vertical line at the cell's right edge, x 30, from y 0 to 20. A
// bottom border of width 1 runs along y 20. The canvas keeps the width of the last border drawn.
TEST_F(PageRendererTest, BordersUseTheirOwnWidthsAndLeaveTheLastOne) {
  renderer.DrawTextCell(T({.text = "A", .chars = 4, .right = 2, .bottom = 1}), 1);
  const auto lines = fixed.Ops(Op::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rect, (Rect{30, 0, 30, 20}));
  EXPECT_EQ(lines[0].penWidth, 2);
  EXPECT_EQ(lines[1].rect, (Rect{0, 20, 30, 20}));
  EXPECT_EQ(lines[1].penWidth, 1);
  EXPECT_EQ(page.penWidth(), 1);

  // clear drops only the recorded calls. The renderer stays at x 30, so the second cell, of 1
  // char, spans 30 to 42, and its edges come in the order left, right, top, bottom.
  page.clear();
  renderer.DrawTextCell(T({.text = "A", .chars = 1, .left = 3, .right = 3, .top = 3, .bottom = 3}), 1);
  std::vector<Rect> edges;
  for (const auto& d : fixed.Ops(Op::Line)) edges.push_back(d.rect);
  const int x = 30, w = 12;
  EXPECT_EQ(edges, (std::vector<Rect>{{x, 0, x, 20}, {x + w, 0, x + w, 20}, {x, 0, x + w, 0},
                                      {x, 20, x + w, 20}}));
}

// Zoom level 1 scales font sizes to 75 %: Arial 10 becomes 8 and Courier New 12 becomes 9. The
// document colour survives every change.
TEST_F(PageRendererTest, FontRecordsScaleWithTheZoomAndAddStyles) {
  FontSpec document = geometry.documentFont();
  document.colour = Rgb(200, 0, 0);
  geometry.setDocumentFont(document);
  geometry.ApplyZoom(page, 1);  // 75 %
  renderer.StartFont(FontRecipe{});  // a page starts with the document font
  EXPECT_EQ(page.font(), (FontSpec{"Arial", 8, kPlain, Rgb(200, 0, 0)}));

  renderer.DrawRecord(F(1, "Courier New", 12, 1), 1);
  EXPECT_EQ(page.font().name, "Courier New");
  EXPECT_EQ(page.font().size, 9);
  EXPECT_EQ(page.font().style, kBold);
  EXPECT_EQ(page.font().colour, Rgb(200, 0, 0));  // F 1 leaves the colour
  renderer.DrawRecord(F(1, "Arial", 10, 0, 1), 1);
  EXPECT_EQ(page.font().style, kBold | kItalic);  // styles add up
  EXPECT_EQ(page.font().size, 8);
  renderer.DrawRecord(F(3, {}, 2), 1);
  EXPECT_EQ(page.font().size, 9);  // 75 % of 10 + 2
  // Subtype 9 is not acted on, so its name and size are ignored.
  renderer.DrawRecord(F(9, "Ignored", 30), 1);
  EXPECT_EQ(page.font().size, 9);
  // Subtype 2 returns name, size and styles to the zoomed document font.
  renderer.DrawRecord(F(2), 1);
  EXPECT_EQ(page.font(), (FontSpec{"Arial", 8, kPlain, Rgb(200, 0, 0)}));
}

// In both pitch modes the whole 30 px cell must be painted grey, in one or more text-outs. The
// brush must then be left white, so the next plain cell is drawn on white.
TEST(PageRendererShading, ShadedCellIsGreyAllOverThenTheBrushIsWhiteAgain) {
  for (bool proportional : {false, true}) {
    SCOPED_TRACE(proportional ? "proportional" : "fixed pitch");
    Page p(proportional);
    p.renderer.DrawTextCell(T({.text = "AB", .chars = 4, .align = 2, .shaded = 1}), 1);
    const auto shaded = p.Ops(Op::Text);
    p.canvas.clear();
    p.renderer.DrawTextCell(T({.text = "AB", .chars = 4}), 1);
    const auto plain = p.Ops(Op::Text);

    // The shaded cell's rectangles are grey and cover it from edge to edge.
    ASSERT_FALSE(shaded.empty());
    // covered carries the right edge of the previous piece, so any gap or overlap between pieces
    // fails the left-edge check.
    int covered = 0;
    for (const auto& d : shaded) {
      EXPECT_EQ(d.brush, kShadeGrey);
      EXPECT_EQ(d.rect.left, covered);
      EXPECT_EQ(d.rect.top, 1);
      EXPECT_EQ(d.rect.bottom, 20);
      covered = d.rect.right;
    }
    EXPECT_EQ(covered, 30);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].brush, kWhite);
    EXPECT_EQ(p.canvas.brushColour(), kWhite);
  }
}

// In proportional mode the blanks around the text become their own clipped text-outs. Centred "AB"
// sits in 6 to 24 between two blank pieces, and right-aligned "AB" sits in 12 to 30 after one
// blank piece. A centred overflow is clipped to the cell. A right-aligned overflow is given the
// next cell as well, 0 to 60, and is drawn from the left.
TEST(PageRendererProportional, AlignmentFillsAroundTheTextAndRightOverflowRunsOn) {
  // Cells of 5 widths = 30 px; "AB" is 12 px, "WWWWWW" 54 px.
  struct Case {
    const char* what;
    std::string text;
    int align;
    std::vector<Out> expected;
  };
  const Case cases[] = {
      {"left", "AB", 1, {{{0, 1, 30, 20}, 3, 2, "AB"}}},
      {"centred", "AB", 2,
       {{{0, 1, 6, 20}, 4, 2, " "}, {{6, 1, 24, 20}, 10, 2, "AB"}, {{24, 1, 30, 20}, 27, 2, " "}}},
      {"centred, clipped to the cell", "WWWWWW", 2, {{{0, 1, 30, 20}, 4, 2, "WWWWWW"}}},
      {"right", "AB", 3, {{{0, 1, 12, 20}, 4, 2, " "}, {{12, 1, 30, 20}, 15, 2, "AB"}}},
      {"right, over the next cell", "WWWWWW", 3, {{{0, 1, 60, 20}, 3, 2, "WWWWWW"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Page p(true);
    p.renderer.DrawTextCell(T({.text = c.text, .chars = 4, .align = c.align}), 1);
    EXPECT_EQ(p.Texts(), c.expected);
    EXPECT_EQ(p.renderer.x(), 30);  // the next cell starts at the cell's edge
  }
}

// A tab goes to the next stop of 8 average characters (48 px here) counted
// from where the cell's text starts, as blanks would place the next column,
// and what lies beyond the cell is not drawn.
TEST(PageRendererTabs, TabsGoToStopsCountedFromTheTextAndStayInIt) {
  struct Case {
    const char* what;
    bool proportional;
    PageRenderer::Target target;
    int chars;
    std::vector<Out> expected;
  };
  const auto screen = PageRenderer::Target::PageImage;
  const auto paper = PageRenderer::Target::Printer;
  // The tabbed cell's text starts at 33, so the stops fall at 81 and 129. Its clip ends at 30 + 21
  // * 6 = 156 for 20 chars, and at 30 + 9 * 6 = 84 for 8 chars, where "c" at 129 lies wholly
  // outside and is dropped. Fixed pitch keeps trailing blanks after "c" and proportional does not.
  // On paper everything shifts by the margins, and the stops count from 134.
  const Case cases[] = {
      {"fixed pitch", false, screen, 20,
       {{{30, 1, 156, 20}, 33, 2, "a"}, {{81, 1, 156, 20}, 81, 2, "b"},
        {{129, 1, 156, 20}, 129, 2, "c               "}}},
      {"proportional", true, screen, 20,
       {{{30, 1, 156, 20}, 33, 2, "a"}, {{81, 1, 156, 20}, 81, 2, "b"},
        {{129, 1, 156, 20}, 129, 2, "c"}}},
      {"the third column beyond a narrow cell", false, screen, 8,
       {{{30, 1, 84, 20}, 33, 2, "a"}, {{81, 1, 84, 20}, 81, 2, "b"}}},
      {"on paper", false, paper, 20,
       {{{130, 81, 256, 100}, 134, 82, "a"}, {{182, 81, 256, 100}, 182, 82, "b"},
        {{230, 81, 256, 100}, 230, 82, "c               "}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Page p(c.proportional);
    // A separate renderer with the case's target shares the page's canvas and geometry; the
    // printer case calls StartSheet before drawing.
    PageRenderer pen(p.canvas, p.geometry, c.target);
    if (c.target == paper) pen.StartSheet();
    pen.DrawTextCell(T({.text = "AB", .chars = 4}), 1);  // the tabbed cell starts 30 px in
    // Only the second cell's calls are compared, while the renderer keeps its x of 30.
    p.canvas.clear();
    pen.DrawTextCell(T({.text = "a\tb\tc", .chars = c.chars}), 1);
    EXPECT_EQ(p.Texts(), c.expected);
  }
}

// A canvas whose text-out fails for one text.
class FailingCanvas : public FixedMetricsCanvas {
public:
  // Throws before drawing, so a failing text leaves no recorded text-out.
  void textRect(const Rect& r, int x, int y, std::string_view text) override {
    if (text.find("boom") != std::string_view::npos) throw std::runtime_error("no ink");
    FixedMetricsCanvas::textRect(r, x, y, text);
  }
};

TEST(PageRendererFailure, ARecordThatFailsIsSkippedAndTheBrushTurnsWhite) {
  FailingCanvas canvas;
  PageGeometry geometry;
  // This geometry has no document font or margins set.
  geometry.ComputePageGeometry(canvas, nullptr);
  PageRenderer renderer(canvas, geometry);
  // The shaded cell fails while drawing. The renderer must still set the brush back to white and
  // go on with the next record, not let the exception out.
  renderer.DrawRecord(T({.text = "boom", .chars = 4, .shaded = 1}), 1);
  EXPECT_EQ(canvas.brushColour(), kWhite);
  renderer.DrawRecord(T({.text = "next", .chars = 4}), 1);
  ASSERT_EQ(canvas.texts().size(), 1u);
  EXPECT_EQ(canvas.texts()[0].text, "next");
}

// A work file of pages 1 to 3, two cells each.
class ShowPageTest : public PageRendererTest {
protected:
  // Each page gets a cell showing its own number through $#P and a cell that ends its line. Flush
  // makes the records readable before any test reads them.
  void SetUp() override {
    ASSERT_TRUE(work.Create("ventas.trf", folder.dir()));
    for (int p = 1; p <= 3; ++p) {
      work.Write(p, T({.text = "a$#P", .chars = 4}));
      work.Write(p, T({.text = "b" + std::to_string(p), .chars = 4, .linesAfter = 1}));
    }
    work.Flush();
  }

  std::vector<std::string> DrawnTexts() const {
    std::vector<std::string> out;
    for (const auto& d : page.texts()) out.push_back(d.text);
    return out;
  }

  testing::ScratchFolder folder;
  testing::RecordingServices services;
  WorkFile work;
  // The same reader also serves the test that recreates work with another file.
  WorkReader reader{work};
  // Starts as Done, so a test can see whether ShowPage turns it into a failure.
  Outcome outcome = Done();
};

TEST_F(ShowPageTest, DrawsOnlyTheRecordsOfThatPage) {
  // ShowPage returns the page it drew. Before any text it fills the whole 714 x 1002 px page
  // image, and the page's last line feed leaves y at 20.
  EXPECT_EQ(renderer.ShowPage(reader, 2, 3, 1, outcome), 2);
  EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"a2  ", "b2  "}));
  EXPECT_EQ(page.drawn().front().op, Op::Fill);
  EXPECT_EQ(page.drawn().front().rect, (Rect{0, 0, 714, 1002}));
  EXPECT_EQ(renderer.y(), 20);
  EXPECT_TRUE(outcome.ok());
  // The busy cursor is nested back to depth 0 and shows the arrow again.
  EXPECT_EQ(CursorDepth(), 0u);
  EXPECT_EQ(services.cursor, CursorShape::Arrow);

  page.clear();
  // A later page is found with the same reader after page 2 has been read.
  EXPECT_EQ(renderer.ShowPage(reader, 3, 3, 2, outcome), 3);
  EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"a3  ", "b3  "}));
}

TEST_F(ShowPageTest, PageOneAlsoDrawsWhatWasLaidOutBeforeIt) {
  // Records of page 0, such as this font, come before page 1. Showing page 1 applies them, while
  // page 2's "dos" stays undrawn.
  ASSERT_TRUE(work.Create("fuente.trf", folder.dir()));
  ReportRecord font;
  font.kind = 'F';
  font.subtype = 1;
  font.setP(2, 20);
  font.setText("Courier New");
  work.Write(0, font);
  work.Write(1, T({.text = "uno", .chars = 4, .linesAfter = 1}));
  work.Write(2, T({.text = "dos", .chars = 4, .linesAfter = 1}));
  work.Flush();

  EXPECT_EQ(renderer.ShowPage(reader, 1, 2, 0, outcome), 1);
  ASSERT_EQ(DrawnTexts(), (std::vector<std::string>{"uno "}));
  EXPECT_EQ(page.texts().front().font.name, "Courier New");
}

TEST_F(ShowPageTest, EmptyWorkFileOnlyClearsThePage) {
  ASSERT_TRUE(work.Create("vacio.trf", folder.dir()));
  // With no records at all, ShowPage still fills the page, moves to the origin and returns the
  // page asked for.
  EXPECT_EQ(renderer.ShowPage(reader, 1, 1, 1, outcome), 1);
  ASSERT_EQ(page.drawn().size(), 2u);
  EXPECT_EQ(page.drawn()[0].op, Op::Fill);
  EXPECT_EQ(page.drawn()[1].op, Op::Move);
  EXPECT_EQ(page.drawn()[1].rect, (Rect{0, 0, 0, 0}));
  EXPECT_TRUE(outcome.ok());
  EXPECT_EQ(CursorDepth(), 0u);
}

TEST_F(ShowPageTest, ReadFailureAnswersTheErrorAndRestoresTheCursor) {
  // With the file cut to nothing, reading fails. ShowPage leaves the outcome Failed with one error
  // notice for the caller to show, draws no text and still restores the cursor.
  std::filesystem::resize_file(work.Name(), 0);  // the file is cut under us
  renderer.ShowPage(reader, 2, 3, 1, outcome);
  EXPECT_EQ(outcome.kind(), Outcome::Kind::Failed);
  ASSERT_EQ(outcome.notices().size(), 1u);
  EXPECT_EQ(outcome.notices()[0].dialog, Notice::Dialog::ErrorDialog);
  EXPECT_EQ(outcome.notices()[0].message, "Fallo al visualizar Datos");
  EXPECT_FALSE(outcome.notices()[0].details.empty());
  EXPECT_TRUE(services.errors.empty()) << "the caller shows it";
  EXPECT_TRUE(page.texts().empty());
  EXPECT_EQ(CursorDepth(), 0u);
  EXPECT_EQ(services.cursor, CursorShape::Arrow);
}

}  // namespace
}  // namespace tolv
