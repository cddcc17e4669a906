// The print loop through QPrinter into PDF files, read back with poppler.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QImage>
#include <QPageSize>
#include <filesystem>
#include <fstream>
#include <regex>

#include "PdfOutput.h"
#include "platform/qt/QtPrinterDevice.h"
#include "print/PrintFixture.h"
#include "print/PrintReport.h"
#include "qt/QtTestApp.h"
#include "report/WorkFile.h"
#include "support/FileSizeLimit.h"
#include "support/ScratchFolder.h"

namespace tolv::testing {
namespace {

// Each test gets a fresh work file in a scratch folder, an A4 QtPrinterDevice writing to a PDF in
// that same folder, and PumpedClockServices, which collects what ShowOutcome reports as errors.
class PdfPrintTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(work.Create("ventas.trf", folder.dir()));
    printer.printer().setPageSize(QPageSize(QPageSize::A4));
    printer.printToPdf(pdf);
  }

  // The arguments after from and to are copies and collate, as the CUPS test's 2 and true show;
  // here one uncollated copy is printed.
  void Print(const char* font, std::int32_t from, std::int32_t to) {
    work.Flush();
    const PrintSettings settings{FontSpec{font, 10, kPlain, kBlack}, kBlack, 10, 10, "Ventas"};
    // As the print command does: the job, then what it answered shown to the user.
    ShowOutcome(PrintReport(work, printer, settings, from, to, 1, false));
  }

  // Members are built in the order declared: the application exists before the printer, and pdf
  // takes its path from folder, which is built just above it.
  QApplication& app = QtTestApp();  // before the printer
  ScratchFolder folder;
  std::string pdf = folder.path("ventas.pdf");
  WorkFile work;
  QtPrinterDevice printer;
  PumpedClockServices services;
};

// Each of the ten pages carries its own number in the text; printing 3 to 5 must renumber $#P from
// the first sheet printed, so sheet 1 reads "Hoja 1 informe 3".
TEST_F(PdfPrintTest, RangeThreeToFiveOfTenGivesThreeSheetsNumberedFromOne) {
  for (int page = 1; page <= 10; ++page) {
    work.Write(page, Cell("Hoja $#P informe " + std::to_string(page), 30, 1));
    work.Write(page, Cell("Fin", 5, 1));
  }
  Print("Courier New", 3, 5);

  ASSERT_TRUE(services.errors.empty()) << services.errors[0].details;
  // Reading the umask means setting it and putting it back at once. The PDF is expected to carry
  // 0666 less the mask; with mask 022 that is 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(std::filesystem::status(pdf).permissions(), static_cast<std::filesystem::perms>(0666 & ~mask));
  // Exactly two entries means no job file is left beside the work file and the PDF.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.dir()), {}), 2) << "work file and PDF";
  ASSERT_EQ(PdfPages(pdf), 3);
  EXPECT_NE(PdfText(pdf, 1).find("Hoja 1 informe 3"), std::string::npos) << PdfText(pdf, 1);
  EXPECT_NE(PdfText(pdf, 3).find("Hoja 3 informe 5"), std::string::npos) << PdfText(pdf, 3);
  EXPECT_EQ(PdfText(pdf, 3).find("informe 6"), std::string::npos);
}

// A fixed-pitch cell of width 0 must print all of its text; the record with P 9 set is expected to
// be drawn as grey 240,240,240.
TEST_F(PdfPrintTest, FixedPitchCellOfNoWidthPrintsItsWholeTextAndShadingIsGrey) {
  work.Write(1, Cell("Total general completo", 0, 1));
  ReportRecord shaded = Cell("Sombreado", 40, 1);
  shaded.setP(9, 1);
  work.Write(1, shaded);
  Print("Courier New", 1, 1);

  ASSERT_EQ(PdfPages(pdf), 1);
  EXPECT_NE(PdfText(pdf, 1).find("Total general completo"), std::string::npos) << PdfText(pdf, 1);
  const std::string png = folder.path("page");
  // -singlefile makes pdftoppm write png + ".png"; 40 dpi keeps the pixel loop small.
  RunCommand("pdftoppm -r 40 -png -singlefile '" + pdf + "' '" + png + "'");
  const QImage image(QString::fromStdString(png + ".png"));
  ASSERT_FALSE(image.isNull());
  int grey = 0;
  // Only exact RGB 240 pixels count, so anti-aliased edges do not add to the total.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == QColor(240, 240, 240)) ++grey;
  // A 41-character cell one line high is well over a hundred pixels at 40 dpi.
  EXPECT_GT(grey, 100);
}

TEST_F(PdfPrintTest, RightAlignedTextRunsPastItsCellWithAProportionalFont) {
  ReportRecord right = Cell("Importe acumulado", 3, 1);
  right.setP(8, 3);
  work.Write(1, right);
  work.Write(1, Cell("Base", 3, 1));
  Print("Arial", 1, 1);

  // Word boxes in points: the right-aligned text ends beyond its cell, which
  // is as wide as four X from where "Base" starts one millimetre in.
  const std::string boxes = RunCommand("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
  // Finds the first word element whose text is the word and returns the attribute named by edge
  // from that same tag; [^>]* keeps the match inside the tag, and -1 means not found.
  const auto box = [&](const std::string& word, const char* edge) {
    const std::regex re(std::string(edge) + "=\"([0-9.]+)\"[^>]*>" + word + "<");
    std::smatch m;
    return std::regex_search(boxes, m, re) ? std::stod(m[1]) : -1.0;
  };
  const double baseLeft = box("Base", "xMin");
  const double rightEnd = box("acumulado", "xMax");
  ASSERT_GT(baseLeft, 0) << boxes;
  Canvas& measure = printer.measuringCanvas();
  measure.setFont(FontSpec{"Arial", 10, kPlain, kBlack});
  // Device pixels become PDF points at 72 per inch; at 600 dpi one pixel is 0.12 pt.
  const double pointsPerPixel = 72.0 / printer.resolutionX();
  // Steps back from Base's left edge by resolutionX / 23 pixels, using integer division (600 gives
  // 26), then adds four widths of X measured in the same font.
  const double cellRight =
      baseLeft - (printer.resolutionX() / 23) * pointsPerPixel + 4 * measure.textWidth("X") * pointsPerPixel;
  // The right-aligned text must end at least 20 points past that cell edge.
  EXPECT_GT(rightEnd, cellRight + 20) << boxes;
}

// The viewer's print to a file: a disk that fills up fails the job with the
// system's reason and keeps the old PDF whole, with its permissions.
TEST_F(PdfPrintTest, AFullDiskKeepsTheOldPdfAndSaysWhy) {
  // Forty sheets are more than the 8000-byte limit lets the PDF reach, so the write fails partway.
  for (int page = 1; page <= 40; ++page) work.Write(page, Cell("Hoja $#P", 30, 1));
  work.Flush();
  // The old file has known content and mode 0640, so the test can check that both survive the
  // failure and that a later successful print keeps the mode.
  std::ofstream(pdf) << "PDF anterior";
  ::chmod(pdf.c_str(), 0640);
  {
    // The limit lasts only for this block, so the second print below runs with no limit.
    FileSizeLimit limit(8000);
    Print("Courier New", 1, 40);
  }
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].message, "Fallo en Impresi\xF3n");
  EXPECT_NE(services.errors[0].details.find("Archivo demasiado grande"), std::string::npos)
      << services.errors[0].details;
  EXPECT_EQ(ScratchFolder::read(pdf), "PDF anterior");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.dir()), {}), 2) << "work file and PDF";

  // Clearing the list makes the next check about the second print alone.
  services.errors.clear();
  Print("Courier New", 1, 2);
  ASSERT_TRUE(services.errors.empty()) << services.errors[0].details;
  EXPECT_EQ(PdfPages(pdf), 2);
  // The rewritten PDF keeps the old file's 0640 instead of taking the umask default.
  EXPECT_EQ(std::filesystem::status(pdf).permissions(), static_cast<std::filesystem::perms>(0640));
}

TEST_F(PdfPrintTest, AFileThatCannotBeWrittenShowsThePrintFailure) {
  work.Write(1, Cell("A", 1));
  // The parent folder does not exist, so the file cannot be created; the error details must name
  // the file.
  printer.printToPdf(folder.path("no-such-folder/ventas.pdf"));
  Print("Courier New", 1, 1);

  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].message, "Fallo en Impresi\xF3n");
  EXPECT_NE(services.errors[0].details.find("ventas.pdf"), std::string::npos) << services.errors[0].details;
}

}  // namespace
}  // namespace tolv::testing
