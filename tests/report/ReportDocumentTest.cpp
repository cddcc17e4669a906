#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FakePrinterDevice.h"
#include "support/FileSizeLimit.h"
#include "platform/FixedMetricsCanvas.h"
#include "report/ReportDocument.h"
#include "report/ReportSource.h"
#include "report/ReportWriter.h"
#include "support/RecordingServices.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::FakePrinterDevice;
using testing::FileSizeLimit;
using testing::RecordingServices;
using testing::ScratchFolder;

std::string TextLines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "linea " + std::to_string(i) + "\r\n";
  return text;
}

// A report of `pages` pages, one cell per page.
std::string ReportOf(int pages, std::string_view text = "Hola") {
  ReportWriter w;
  w.Head();
  for (int i = 0; i < pages; ++i) {
    if (i > 0) w.PageBreak();
    w.Cell(text, 10, CellAlign::Left, 1);
  }
  return w.Bytes();
}

class ReportDocumentTest : public ::testing::Test {
 protected:
  explicit ReportDocumentTest(bool withPrinter = false)
      : doc(canvas, withPrinter ? &printer : nullptr, folder.path("temp/")) {
    doc.Geometry().setLeftMarginMm(20);
    doc.Geometry().setTopMarginMm(20);
    doc.UpdateGeometry(0);
  }
  bool Drew(std::string_view text) const {
    const auto texts = canvas.texts();
    return std::any_of(texts.begin(), texts.end(), [&](const FixedMetricsCanvas::Drawn& d) {
      return d.text.starts_with(text);
    });
  }

  RecordingServices services;
  ScratchFolder folder;
  FixedMetricsCanvas canvas{96};
  FakePrinterDevice printer;
  ReportDocument doc;
};

TEST_F(ReportDocumentTest, AReportIsPaginatedAndItsFirstPageShown) {
  doc.LoadReport(folder.write("ventas.trf", ReportOf(3)));
  EXPECT_EQ(doc.PageCount(), 3);
  EXPECT_EQ(doc.CurrentPage(), 1);
  EXPECT_TRUE(Drew("Hola"));
  EXPECT_EQ(doc.SourceName(), folder.path("ventas.trf"));

  doc.LastPage();
  EXPECT_EQ(doc.CurrentPage(), 3);
  const PageControls controls = doc.Controls();
  EXPECT_EQ(controls.statusPanels[0], "P\xE1gina 3 de 3");
  doc.NextPage();  // beyond the last page: stays
  EXPECT_EQ(doc.CurrentPage(), 3);
  doc.FirstPage();
  EXPECT_EQ(doc.CurrentPage(), 1);
}

// The texts of every page of the document, as the screen draws them.
std::vector<std::string> PagesDrawn(ReportDocument& doc, FixedMetricsCanvas& canvas) {
  std::vector<std::string> pages;
  for (std::int32_t p = 1; p <= doc.PageCount(); ++p) {
    canvas.clear();
    doc.ShowPage(p);
    std::string texts;
    for (const FixedMetricsCanvas::Drawn& d : canvas.texts()) texts += d.text + "|";
    pages.push_back(texts);
  }
  return pages;
}

TEST_F(ReportDocumentTest, PageOneShowsWhileTheRestIsLaidOutAndTheEndIsTheSame) {
  ReportWriter w;
  w.Head();
  for (int i = 1; i <= 400; ++i) w.Cell("linea " + std::to_string(i), 10, CellAlign::Left, 1);
  const std::string report = folder.write("largo.trf", w.Bytes());
  doc.LoadReport(report);
  const std::int32_t pages = doc.PageCount();
  ASSERT_GT(pages, 5);
  const std::vector<std::string> whole = PagesDrawn(doc, canvas);

  std::vector<std::int32_t> told;   // pages done at each telling
  std::vector<std::int32_t> shown;  // the page on screen after each telling
  doc.ShowPagesEarly([&] {
    told.push_back(doc.PageCount());
    EXPECT_TRUE(doc.LayoutRunning());
    const DocumentChange change = doc.TakeChange();
    if (told.size() == 1) {
      EXPECT_EQ(change, DocumentChange::Pages);
      EXPECT_EQ(doc.CurrentPage(), 1);
      EXPECT_TRUE(Drew("linea 1"));
      EXPECT_EQ(doc.Controls().statusPanels[0], "P\xE1gina 1 de 1 ...");
    } else {
      EXPECT_EQ(change, DocumentChange::PageCount);
      // The last page done, again and again: it follows the layout.
      doc.LastPage();
      EXPECT_EQ(doc.CurrentPage(), doc.PageCount());
    }
    shown.push_back(doc.CurrentPage());
    EXPECT_EQ(doc.ShowPage(doc.PageCount() + 1).notices().size(), 0u);
    EXPECT_EQ(doc.CurrentPage(), shown.back()) << "no page beyond those done";
    doc.TakeChange();  // the owner shows what the moves changed
  });
  const Outcome outcome = doc.LoadReport(report);
  EXPECT_TRUE(outcome.notices().empty());
  EXPECT_FALSE(doc.LayoutRunning());
  ASSERT_EQ(told.size(), static_cast<std::size_t>(pages - 1));
  for (std::size_t i = 0; i < told.size(); ++i) EXPECT_EQ(told[i], static_cast<std::int32_t>(i + 1));
  // The page the user went to stays; the count is the whole one.
  EXPECT_EQ(doc.TakeChange(), DocumentChange::PageCount);
  EXPECT_EQ(doc.CurrentPage(), pages - 1);
  EXPECT_EQ(doc.Controls().statusPanels[0],
            "P\xE1gina " + std::to_string(pages - 1) + " de " + std::to_string(pages));
  EXPECT_EQ(doc.PageCount(), pages);
  EXPECT_EQ(PagesDrawn(doc, canvas), whole);
}

TEST_F(ReportDocumentTest, CancellingTheLayoutBehindPageOneKeepsThePagesBegun) {
  const std::string report = folder.write("largo.trf", ReportOf(50));
  std::int32_t told = 0;
  bool cancel = true;
  doc.ShowPagesEarly([&] {
    doc.TakeChange();
    if (++told == 3 && cancel) doc.CancelLayout();
  });
  EXPECT_TRUE(doc.LoadReport(report).notices().empty());
  EXPECT_FALSE(doc.LayoutRunning());
  EXPECT_EQ(told, 3);
  EXPECT_EQ(doc.PageCount(), 4);
  EXPECT_EQ(doc.CurrentPage(), 1);
  // The next load lays out to the end again.
  told = 0;
  cancel = false;
  doc.LoadReport(report);
  EXPECT_EQ(doc.PageCount(), 50);
  EXPECT_EQ(told, 49);
}

TEST_F(ReportDocumentTest, TheFirstRecordDecidesBetweenReportAndText) {
  // I 1 with nothing else: a report without pages.
  doc.LoadReport(folder.write("a.txt", std::string("I\x01", 2) + std::string(9, '\0')));
  EXPECT_EQ(doc.PageCount(), 0);
  EXPECT_EQ(doc.CurrentPage(), 0);
  // I 2: plain text, one line.
  doc.LoadReport(folder.write("b.trf", std::string("I\x02", 2) + std::string(9, '\0')));
  EXPECT_EQ(doc.PageCount(), 1);
  EXPECT_EQ(doc.Work().Count(), 1);
  // An empty file: one empty page.
  doc.LoadReport(folder.write("c.txt", ""));
  EXPECT_EQ(doc.PageCount(), 1);
  EXPECT_EQ(doc.CurrentPage(), 1);
  EXPECT_EQ(doc.Work().Count(), 0);
}

TEST_F(ReportDocumentTest, TextPagesHoldLinesPerPageLinesAtEveryZoom) {
  const int perPage = doc.Geometry().linesPerPage();
  ASSERT_GT(perPage, 0);
  doc.LoadReport(folder.write("notas.txt", TextLines(2 * perPage + 1)));
  EXPECT_EQ(doc.PageCount(), 3);
  doc.Repaginate(2);  // 50 %
  EXPECT_EQ(doc.Geometry().zoomReduction(), 50);
  EXPECT_EQ(doc.PageCount(), 3);
  doc.SetZoom(1);
  EXPECT_EQ(doc.Geometry().zoomReduction(), 25);
}

TEST_F(ReportDocumentTest, AMissingFileKeepsThePreviousPagesAndShowsPageOne) {
  doc.LoadReport(folder.write("ventas.trf", ReportOf(2)));
  doc.ShowPage(2);
  const Outcome outcome = doc.LoadReport(folder.path("no-existe.trf"));
  EXPECT_EQ(doc.PageCount(), 2);
  EXPECT_EQ(doc.CurrentPage(), 1);
  EXPECT_EQ(doc.Work().Count(), 2);
  // The user named the file: they are told it is not there.
  EXPECT_EQ(outcome.kind(), Outcome::Kind::Failed);
  ASSERT_EQ(outcome.notices().size(), 1u);
  EXPECT_EQ(outcome.notices()[0].message, "No existe el archivo: " + folder.path("no-existe.trf"));
  EXPECT_TRUE(services.errors.empty()) << "the caller shows it";
  // No name at all (a start without a document) is nothing to tell.
  EXPECT_TRUE(doc.LoadReport("").notices().empty());
}

// Every load that fails or falls short says so, naming the file and the
// reason; the pages that could be laid out stay.
TEST_F(ReportDocumentTest, EveryFailedOrShortLoadIsTold) {
  const std::string whole = ReportOf(3, "Hola, mundo");
  struct Case {
    const char* what;
    std::string name, bytes;
    Outcome::Kind kind;
    Notice::Dialog dialog;
    std::string message, details;  // details: what they end with
    std::int32_t pages;
  };
  const std::string cut = folder.path("cortado.trf");
  const std::string empty = folder.path("vacio.trf");
  const Case cases[] = {
      {"cut inside the last record's text", "cortado.trf", whole.substr(0, whole.size() - 4),
       Outcome::Kind::Done, Notice::Dialog::WarningMessage, "Informe incompleto",
       cut + ": El informe est\xE1 incompleto: termina en medio de un registro", 3},
      {"cut inside a record's head", "cortado.trf", whole + "T\x01",
       Outcome::Kind::Done, Notice::Dialog::WarningMessage, "Informe incompleto",
       cut + ": El informe est\xE1 incompleto: termina en medio de un registro", 3},
      {"an empty file", "vacio.trf", "", Outcome::Kind::Done, Notice::Dialog::WarningMessage,
       "Archivo vac\xEDo", empty + ": El archivo est\xE1 vac\xEDo", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = doc.LoadReport(folder.write(c.name, c.bytes));
    EXPECT_EQ(outcome.kind(), c.kind);
    ASSERT_EQ(outcome.notices().size(), 1u);
    EXPECT_EQ(outcome.notices()[0], (Notice{c.dialog, c.message, c.details}));
    EXPECT_EQ(doc.PageCount(), c.pages);
    EXPECT_EQ(doc.CurrentPage(), 1);
  }
  // The whole report loads without a word.
  EXPECT_TRUE(doc.LoadReport(folder.write("entero.trf", whole)).notices().empty());
  EXPECT_TRUE(services.errors.empty() && services.messages.empty()) << "the caller shows them";
}

// A work folder that cannot be made is named with the reason.
TEST_F(ReportDocumentTest, AWorkFolderThatCannotBeMadeIsNamedWithTheReason) {
  folder.write("bloqueo", "a file where the folder should be");
  ReportDocument blocked(canvas, nullptr, folder.path("bloqueo/temp/"));
  blocked.UpdateGeometry(0);
  const std::string source = folder.write("ventas.trf", ReportOf(2));
  const Outcome outcome = blocked.LoadReport(source);
  EXPECT_EQ(outcome.kind(), Outcome::Kind::Failed);
  ASSERT_EQ(outcome.notices().size(), 1u);
  EXPECT_EQ(outcome.notices()[0].message, "Fallo cargar archivo: " + source);
  EXPECT_EQ(outcome.notices()[0].details, "No se puede crear la carpeta de trabajo " +
                                              folder.path("bloqueo/temp/") + ": No es un directorio");
  EXPECT_EQ(blocked.PageCount(), 0);
}

TEST_F(ReportDocumentTest, AFailedWorkFileWriteIsReportedAndThePagesDoneStay) {
  for (const bool report : {false, true}) {
    const std::string path = report ? folder.write("grande.trf", ReportOf(4000))
                                    : folder.write("grande.txt", TextLines(4000));
    Outcome outcome = Done();
    {
      FileSizeLimit limit(272 * 1000);
      outcome = doc.LoadReport(path);
    }
    EXPECT_EQ(outcome.kind(), Outcome::Kind::Failed);
    ASSERT_EQ(outcome.notices().size(), 1u) << path;
    EXPECT_EQ(outcome.notices()[0].message, "Fallo cargar archivo: " + path);
    EXPECT_FALSE(outcome.notices()[0].details.empty());
    EXPECT_TRUE(services.errors.empty()) << "the caller shows it";
    EXPECT_GE(doc.PageCount(), 1);
    EXPECT_LT(doc.Work().Count(), 4000);
    EXPECT_EQ(doc.CurrentPage(), 1);
  }
}

// A file that cannot be read is named, with the reason, for the caller to show.
TEST_F(ReportDocumentTest, ASourceThatCannotBeReadIsNamedWithTheReason) {
  const std::string fifo = folder.path("tubo.trf");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const Outcome outcome = doc.LoadReport(fifo);
  EXPECT_EQ(outcome.kind(), Outcome::Kind::Failed);
  ASSERT_FALSE(outcome.notices().empty());
  EXPECT_EQ(outcome.notices()[0],
            (Notice{Notice::Dialog::ErrorDialog, "Fallo al Leer Archivo " + fifo,
                    "es una tuber\xED" "a con nombre (FIFO), no un archivo normal"}));
  EXPECT_EQ(doc.PageCount(), 0);
  EXPECT_TRUE(services.errors.empty()) << "the caller shows it";
}

TEST_F(ReportDocumentTest, SaveAsCopiesExportsOrRefuses) {
  const std::string source = folder.write("informe.trf", ReportOf(1,
                                                                  "Espa\xF1"
                                                                  "a"));
  doc.LoadReport(source);

  EXPECT_TRUE(doc.SaveAs(folder.path("copia.TRF")).ok());
  EXPECT_EQ(ScratchFolder::read(folder.path("copia.TRF")), ScratchFolder::read(source));

  // The cell's 0xF1 comes back as UTF-8 in a text export.
  EXPECT_TRUE(doc.SaveAs(folder.path("salida.txt")).ok());
  EXPECT_EQ(ScratchFolder::read(folder.path("salida.txt")), "España    \n");
  EXPECT_TRUE(doc.SaveAs(folder.path("salida.rtf")).ok());
  EXPECT_NE(ScratchFolder::read(folder.path("salida.rtf")).find("{Espa\\'f1a    \\par}"),
            std::string::npos);

  const Outcome refused = doc.SaveAs(folder.path("salida.doc"));
  EXPECT_EQ(refused.kind(), Outcome::Kind::Failed);
  EXPECT_EQ(refused.notices(), (std::vector<Notice>{{Notice::Dialog::ErrorMessage,
                                                     "No es posible la conversi\xF3n ...",
                                                     "informe.trf -> salida.doc"}}));
  EXPECT_FALSE(std::filesystem::exists(folder.path("salida.doc")));

  // Onto itself: the copy refuses and says so.
  const Outcome onto = doc.SaveAs(source);
  ASSERT_EQ(onto.notices().size(), 1u);
  EXPECT_EQ(onto.notices()[0].message, "Error al copiar Archivo ...");
  EXPECT_EQ(ScratchFolder::read(source).size(), ReportOf(1, "Espa\xF1" "a").size());
}

TEST_F(ReportDocumentTest, TheSourceAndItsRecordsFollowTheLoads) {
  EXPECT_FALSE(doc.SourceExists());
  EXPECT_FALSE(doc.HasRecords());
  doc.LoadReport(folder.write("ventas.trf", ReportOf(1)));
  EXPECT_TRUE(doc.SourceExists());
  EXPECT_TRUE(doc.HasRecords());
  doc.LoadReport(folder.write("vacio.txt", ""));
  EXPECT_TRUE(doc.SourceExists());
  EXPECT_FALSE(doc.HasRecords());
}

class ReportDocumentWithPrinterTest : public ReportDocumentTest {
 protected:
  ReportDocumentWithPrinterTest() : ReportDocumentTest(true) {}
};

TEST_F(ReportDocumentWithPrinterTest, PlainTextIsLaidOutForLandscapePaper) {
  doc.LoadReport(folder.write("ventas.trf", ReportOf(1)));
  EXPECT_EQ(printer.orientation(), Orientation::Portrait);
  const int portraitHeight = doc.Geometry().paperHeightMm();
  printer.paperMm[0] = 297;  // what the printer reports once turned
  printer.paperMm[1] = 210;
  doc.LoadReport(folder.write("notas.txt", TextLines(3)));
  EXPECT_EQ(printer.orientation(), Orientation::Landscape);
  // The paper's height changed, so the page was measured again before the layout.
  EXPECT_EQ(portraitHeight, 297);
  EXPECT_EQ(doc.Geometry().paperHeightMm(), 210);
}

// A printer whose paper turns with its orientation, as a real one's does.
class TurningPrinter : public FakePrinterDevice {
public:
  void setOrientation(Orientation o) override {
    if (o != orientation()) {
      std::swap(paperMm[0], paperMm[1]);
      std::swap(printablePx[0], printablePx[1]);
    }
    FakePrinterDevice::setOrientation(o);
  }
};

// A text file is laid out landscape without changing how reports are laid
// out; what the user chooses in the printer set-up holds for both.
TEST(ReportDocumentOrientation, AReportAfterATextFileGetsBackItsOrientation) {
  RecordingServices services;
  ScratchFolder folder;
  FixedMetricsCanvas canvas{96};
  TurningPrinter printer;
  ReportDocument doc(canvas, &printer, folder.path("temp/"));
  doc.UpdateGeometry(0);
  ReportWriter w;
  w.Head();
  for (int i = 0; i < 150; ++i) w.Cell("Linea " + std::to_string(i), 20, CellAlign::Left, 1);
  const std::string report = folder.write("ventas.trf", w.Bytes());
  const std::string text = folder.write("notas.txt", TextLines(3));

  doc.LoadReport(report);
  const std::int32_t portraitPages = doc.PageCount();
  doc.LoadReport(text);
  EXPECT_EQ(printer.orientation(), Orientation::Landscape);
  doc.Repaginate(0);  // the text stays landscape when laid out again
  EXPECT_EQ(printer.orientation(), Orientation::Landscape);
  doc.LoadReport(report);
  EXPECT_EQ(printer.orientation(), Orientation::Portrait);
  EXPECT_EQ(doc.Geometry().paperHeightMm(), 297);
  EXPECT_EQ(doc.PageCount(), portraitPages);

  // Landscape chosen by the user while a text file is shown stays for reports.
  doc.LoadReport(text);
  printer.setOrientation(Orientation::Landscape);
  doc.PrinterChosen();
  doc.LoadReport(report);
  EXPECT_EQ(printer.orientation(), Orientation::Landscape);
  EXPECT_GT(doc.PageCount(), portraitPages);
  // And portrait chosen while a text file is shown comes back after the next one.
  printer.setOrientation(Orientation::Portrait);
  doc.PrinterChosen();
  doc.LoadReport(text);
  doc.LoadReport(report);
  EXPECT_EQ(printer.orientation(), Orientation::Portrait);
  EXPECT_EQ(doc.PageCount(), portraitPages);
}

// Every draw of page 1 shows its records: on load and after any redraw.
TEST_F(ReportDocumentTest, AOneRecordDocumentKeepsItsPageOnEveryRedraw) {
  ReportWriter one;
  one.Head().Cell("Solo", 10, CellAlign::Left, 1);
  struct Case {
    const char* what;
    std::string name, bytes;
  };
  const Case cases[] = {{"one-cell report", "solo.trf", one.Bytes()},
                        {"one-line text", "solo.txt", "Solo\r\n"}};
  for (const Case& c : cases) {
    doc.LoadReport(folder.write(c.name, c.bytes));
    ASSERT_EQ(doc.Work().Count(), 1) << c.what;
    EXPECT_TRUE(Drew("Solo")) << c.what;
    const std::function<void()> redraws[] = {[&] { doc.SetZoom(1); }, [&] { doc.FirstPage(); },
                                             [&] { doc.ShowPage(1); }, [&] { doc.SetZoom(0); }};
    for (const auto& redraw : redraws) {
      canvas.clear();
      redraw();
      EXPECT_TRUE(Drew("Solo")) << c.what;
      EXPECT_EQ(doc.CurrentPage(), 1) << c.what;
    }
  }
}

// Line feeds and fonts that come before the first page: the font holds for
// page 1, the line feeds move nothing, since layout put page 1 at the top.
TEST_F(ReportDocumentTest, PageOneStartsAtTheTopWhateverCameBeforeIt) {
  ReportWriter w;
  w.Head().LineFeed(5).Font("Courier New", 12, true).Cell("Primera", 10, CellAlign::Left, 1);
  doc.LoadReport(folder.write("arriba.trf", w.Bytes()));
  const auto texts = canvas.texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().text.substr(0, 7), "Primera");
  EXPECT_EQ(texts.front().rect.top, 1);  // the first line, not five lines down
  EXPECT_EQ(texts.front().font.name, "Courier New");
  EXPECT_EQ(texts.front().font.style, kBold);
}

// A page looks the same whether the user went straight to it or paged there,
// and a new document starts from the document font.
TEST_F(ReportDocumentTest, APageIsDrawnAlikeHoweverItIsReached) {
  ReportWriter w;
  w.Head();
  for (int page = 1; page <= 7; ++page) {
    if (page > 1) w.PageBreak();
    w.Cell("Hoja " + std::to_string(page), 10, CellAlign::Left, 1);
    if (page == 2) w.Font("Courier New", 14, true);
    if (page == 4) w.Font("Times New Roman", 9, false, true);
    if (page == 6) w.DocumentFont();
  }
  doc.LoadReport(folder.write("fuentes.trf", w.Bytes()));
  ASSERT_EQ(doc.PageCount(), 7);
  const auto fontOf = [&](std::int32_t page) {
    canvas.clear();
    doc.ShowPage(page);
    const auto texts = canvas.texts();
    return texts.empty() ? FontSpec{"(nada)"} : texts.front().font;
  };
  std::vector<FontSpec> paged;
  for (std::int32_t page = 1; page <= 7; ++page) paged.push_back(fontOf(page));
  const FontSpec document = doc.Geometry().documentFont();
  EXPECT_EQ(paged[0], document);
  EXPECT_EQ(paged[2], (FontSpec{"Courier New", 14, kBold, document.colour}));
  EXPECT_EQ(paged[4], (FontSpec{"Times New Roman", 9, kBold | kItalic, document.colour}));
  EXPECT_EQ(paged[6], document);
  for (const std::int32_t page : {7, 3, 5, 1, 4, 2, 6})
    EXPECT_EQ(fontOf(page), paged[static_cast<std::size_t>(page - 1)]) << "page " << page;

  // The last page drawn left a bold face on the canvas; a text file is not drawn with it.
  doc.ShowPage(3);
  doc.LoadReport(folder.write("notas.txt", TextLines(2)));
  ASSERT_FALSE(canvas.texts().empty());
  EXPECT_EQ(canvas.texts().back().font, document);
}

// Every column of a tab-separated text file is drawn whole, inside its cell.
TEST_F(ReportDocumentTest, EveryChangeTheWindowShowsIsRecordedOnce) {
  const std::string report = folder.write("ventas.trf", ReportOf(3));
  EXPECT_EQ(doc.TakeChange(), DocumentChange::None);
  struct Case {
    const char* what;
    std::function<void()> change;
    DocumentChange recorded;
  };
  const Case cases[] = {
      {"load", [&] { doc.LoadReport(report); }, DocumentChange::Pages},
      {"missing file", [&] { doc.LoadReport(folder.path("no-such.trf")); }, DocumentChange::Pages},
      {"repaginate", [&] { doc.Repaginate(1); }, DocumentChange::Pages},
      {"page turn", [&] { doc.NextPage(); }, DocumentChange::Page},
      {"page outside the document", [&] { doc.ShowPage(9); }, DocumentChange::Page},
      {"zoom", [&] { doc.SetZoom(2); }, DocumentChange::Page},
      {"left margin", [&] { doc.SetLeftMarginWidth(40); }, DocumentChange::Page},
      {"top margin", [&] { doc.SetTopMarginHeight(40); }, DocumentChange::Page},
      {"page turn, then a load", [&] { doc.NextPage(), doc.LoadReport(report); },
       DocumentChange::Pages},
      {"a load, then a page turn", [&] { doc.LoadReport(report), doc.NextPage(); },
       DocumentChange::Pages},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(doc.TakeChange(), c.recorded) << c.what;
    EXPECT_EQ(doc.TakeChange(), DocumentChange::None) << c.what;
  }
  EXPECT_EQ(doc.ZoomItem(), 2);
}

TEST_F(ReportDocumentTest, AChosenFontKeepsThePageStyleAndAsksForALayoutOnlyForAnotherSize) {
  doc.SetDocumentFont({"Courier New", 10, kBold, kBlack});
  EXPECT_EQ(doc.DocumentFont(), (FontSpec{"Courier New", 10, kPlain, kBlack}));
  EXPECT_EQ(canvas.font().style, kBold);

  EXPECT_FALSE(doc.TakeChosenFont({"Arial", 10, kItalic, Rgb(0, 0, 255)}));
  EXPECT_EQ(doc.DocumentFont(), (FontSpec{"Arial", 10, kPlain, Rgb(0, 0, 255)}));
  EXPECT_EQ(canvas.font().name, "Arial");
  EXPECT_EQ(canvas.font().style, kBold);

  EXPECT_TRUE(doc.TakeChosenFont({"Arial", 12, kPlain, kBlack}));
  EXPECT_EQ(doc.DocumentFont(), (FontSpec{"Arial", 12, kPlain, kBlack}));
  EXPECT_EQ(canvas.font().size, 12);
  EXPECT_EQ(canvas.font().style, kBold);

  doc.SetLineColour(Rgb(255, 0, 0));
  EXPECT_EQ(doc.LineColour(), Rgb(255, 0, 0));
  EXPECT_EQ(canvas.penColour(), Rgb(255, 0, 0));
}

TEST_F(ReportDocumentTest, EveryColumnOfATabSeparatedTextFileIsDrawn) {
  doc.LoadReport(folder.write("tabla.txt", "uno\tdos\ttres\r\n"));
  const auto texts = canvas.texts();
  std::vector<std::string> columns;
  for (const auto& d : texts) {
    // A fixed-pitch cell pads its text with blanks; those may fall outside.
    const std::string shown = d.text.substr(0, d.text.find_last_not_of(' ') + 1);
    columns.push_back(shown);
    EXPECT_LE(d.x + static_cast<int>(shown.size()) * canvas.charWidth(), d.rect.right) << shown;
  }
  EXPECT_EQ(columns, (std::vector<std::string>{"uno", "dos", "tres"}));
}

}  // namespace
}  // namespace tolv
