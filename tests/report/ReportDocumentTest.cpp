#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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
  EXPECT_FALSE(TheReportSource().IsOpen());  // not held open while viewed

  doc.LastPage();
  EXPECT_EQ(doc.CurrentPage(), 3);
  const PageControls controls = doc.Controls();
  EXPECT_TRUE(controls.previousEnabled);
  EXPECT_FALSE(controls.nextEnabled);
  EXPECT_EQ(controls.statusPanels[0], "P\xE1gina 3 de 3");
  doc.NextPage();  // beyond the last page: stays
  EXPECT_EQ(doc.CurrentPage(), 3);
  doc.FirstPage();
  EXPECT_EQ(doc.CurrentPage(), 1);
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
  doc.LoadReport(folder.path("no-existe.trf"));
  EXPECT_EQ(doc.PageCount(), 2);
  EXPECT_EQ(doc.CurrentPage(), 1);
  EXPECT_EQ(doc.Work().Count(), 2);
  EXPECT_TRUE(services.errors.empty());
}

TEST_F(ReportDocumentTest, AFailedWorkFileWriteIsReportedAndThePagesDoneStay) {
  for (const bool report : {false, true}) {
    services.errors.clear();
    const std::string path = report ? folder.write("grande.trf", ReportOf(4000))
                                    : folder.write("grande.txt", TextLines(4000));
    {
      FileSizeLimit limit(272 * 1000);
      doc.LoadReport(path);
    }
    ASSERT_EQ(services.errors.size(), 1u) << path;
    EXPECT_EQ(services.errors[0].message, "Fallo cargar archivo: " + path);
    EXPECT_FALSE(services.errors[0].details.empty());
    EXPECT_GE(doc.PageCount(), 1);
    EXPECT_LT(doc.Work().Count(), 4000);
    EXPECT_EQ(doc.CurrentPage(), 1);
  }
}

TEST_F(ReportDocumentTest, SaveAsCopiesExportsOrRefuses) {
  const std::string source = folder.write("informe.trf", ReportOf(1,
                                                                  "Espa\xF1"
                                                                  "a"));
  doc.LoadReport(source);

  EXPECT_EQ(doc.SaveAs(folder.path("copia.TRF")), SaveAsAction::Copy);
  EXPECT_EQ(ScratchFolder::read(folder.path("copia.TRF")), ScratchFolder::read(source));

  // The cell's 0xF1 comes back as UTF-8 in a text export.
  EXPECT_EQ(doc.SaveAs(folder.path("salida.txt")), SaveAsAction::ExportText);
  EXPECT_EQ(ScratchFolder::read(folder.path("salida.txt")), "España    \n");
  EXPECT_EQ(doc.SaveAs(folder.path("salida.rtf")), SaveAsAction::ExportRtf);
  EXPECT_NE(ScratchFolder::read(folder.path("salida.rtf")).find("{Espa\\'f1a    \\par}"),
            std::string::npos);
  EXPECT_TRUE(services.messages.empty());

  EXPECT_EQ(doc.SaveAs(folder.path("salida.doc")), SaveAsAction::Refuse);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].kind, 3);
  EXPECT_EQ(services.messages[0].title, "No es posible la conversi\xF3n ...");
  EXPECT_EQ(services.messages[0].message, "informe.trf -> salida.doc");
  EXPECT_EQ(services.messages[0].caption1, "&Seguir");

  // Onto itself: the copy refuses and says so.
  EXPECT_EQ(doc.SaveAs(source), SaveAsAction::Copy);
  ASSERT_EQ(services.messages.size(), 2u);
  EXPECT_EQ(services.messages[1].title, "Error al copiar Archivo ...");
}

TEST_F(ReportDocumentTest, CommandsFollowTheDocument) {
  EXPECT_FALSE(doc.Commands().save);
  doc.LoadReport(folder.write("ventas.trf", ReportOf(1)));
  EXPECT_TRUE(doc.Commands().save);
  EXPECT_FALSE(doc.Commands().print);  // no printer
}

class ReportDocumentWithPrinterTest : public ReportDocumentTest {
 protected:
  ReportDocumentWithPrinterTest() : ReportDocumentTest(true) {}
};

TEST_F(ReportDocumentWithPrinterTest, PlainTextIsLaidOutForLandscapePaper) {
  doc.LoadReport(folder.write("ventas.trf", ReportOf(1)));
  EXPECT_EQ(printer.orientation(), Orientation::Portrait);
  EXPECT_TRUE(doc.Commands().print);
  const int portraitHeight = doc.Geometry().paperHeightMm();
  printer.paperMm[0] = 297;  // what the printer reports once turned
  printer.paperMm[1] = 210;
  doc.LoadReport(folder.write("notas.txt", TextLines(3)));
  EXPECT_EQ(printer.orientation(), Orientation::Landscape);
  // The paper's height changed, so the page was measured again before the layout.
  EXPECT_EQ(portraitHeight, 297);
  EXPECT_EQ(doc.Geometry().paperHeightMm(), 210);
}

}  // namespace
}  // namespace tolv
