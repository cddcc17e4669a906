/*
 * Tests for the PDF export. Each test builds text-cell ('T') and font ('F') work records, stores
 * them in a work file in a scratch folder and calls ExportPdf with a fixed geometry. It then
 * checks the resulting PDF with external command-line PDF tools run through popen. Store must run
 * before Save, because the export reads the flushed work file. RecordingServices fields drive
 * cancellation and record the progress dialogs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FixedMetricsCanvas.h"
#include "report/PageGeometry.h"
#include "report/PdfExporter.h"
#include "report/WorkFile.h"
#include "support/RecordingServices.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::RecordingServices;
using testing::ScratchFolder;

// Each field's comment names the record parameter that Cell writes it to; the text is in
// Windows-1252 bytes.
struct CellSpec {
  std::string text;  // Windows-1252
  int width = 10;    // p6
  int align = 1;     // p8
  int advance = 0;   // p7
  int border = 0;    // p2..p5
  bool shaded = false;
};

// All four border parameters get the same value, so a border is either on every side or on none.
// Every value is cast to uint8, so it must lie in 0..255.
WorkRecord Cell(std::int32_t page, const CellSpec& c) {
  WorkRecord w;
  w.page = page;
  w.record.kind = 'T';
  w.record.setText(c.text);
  for (int p = 2; p <= 5; ++p) w.record.setP(p, static_cast<std::uint8_t>(c.border));
  w.record.setP(6, static_cast<std::uint8_t>(c.width));
  w.record.setP(7, static_cast<std::uint8_t>(c.advance));
  w.record.setP(8, static_cast<std::uint8_t>(c.align));
  w.record.setP(9, c.shaded ? 1 : 0);
  return w;
}

// A subtype 1 'F' record carries the face name as its text, the point size in p2 and bold as 1 or
// 0 in p3.
WorkRecord Face(std::int32_t page, const std::string& name, int points, bool bold) {
  WorkRecord w;
  w.page = page;
  w.record.kind = 'F';
  w.record.subtype = 1;
  w.record.setText(name);
  w.record.setP(2, static_cast<std::uint8_t>(points));
  w.record.setP(3, bold ? 1 : 0);
  return w;
}

// If popen fails, the result is an empty string, so a caller's later assertion fails on empty
// output instead of crashing.
std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    for (int c; (c = std::fgetc(p)) != EOF;) out += static_cast<char>(c);
    ::pclose(p);
  }
  return out;
}

// Grey levels of a page drawn at 72 dots per inch, through a file beside the PDF.
std::vector<unsigned char> Pixels(const std::string& pdf, int page) {
  // With -singlefile, pdftoppm writes exactly one file, named image + ".pgm".
  const std::string image = pdf + "-" + std::to_string(page);
  Shell("pdftoppm -gray -singlefile -r 72 -f " + std::to_string(page) + " -l " +
        std::to_string(page) + " '" + pdf + "' '" + image + "'");
  const std::string pgm = ScratchFolder::read(image + ".pgm");
  std::filesystem::remove(image + ".pgm");
  // "P5\nW H\n255\n" then the pixels.
  std::size_t at = 0;
  // Four separators end the header. For "P5\n612 792\n255\n" they are '\n', ' ', '\n' and '\n',
  // which leaves at on the first pixel. A header comment line would break this count.
  for (int fields = 0; fields < 4 && at < pgm.size(); ++at)
    if (pgm[at] == '\n' || pgm[at] == ' ') ++fields;
  return {pgm.begin() + static_cast<std::ptrdiff_t>(at), pgm.end()};
}

class PdfExporterTest : public ::testing::Test {
 protected:
  // No printer is passed to ComputePageGeometry, so the paper is the exporter's default size (204
  // x 280 mm, checked below).
  PdfExporterTest() {
    FontSpec font;
    font.name = "Arial";
    font.size = 10;
    geometry.setDocumentFont(font);
    geometry.setLeftMarginMm(10);
    geometry.setTopMarginMm(10);
    metrics.setFont(font);
    geometry.ComputePageGeometry(metrics, nullptr);
    geometry.ApplyZoom(metrics, 0);
  }
  // Records are written in the given order and then flushed; the order is the reading order the
  // export sees.
  void Store(const std::vector<WorkRecord>& records) {
    ASSERT_TRUE(work.Create("informe.trf", folder.dir()));
    for (const WorkRecord& r : records) work.Write(r.page, r.record);
    work.Flush();
  }
  // Save always writes to the current target, so a test can redirect the output by changing target
  // first.
  Outcome Save(std::int32_t pages, PdfExportOptions options = {}) {
    return ExportPdf(work, pages, geometry, metrics, target, options);
  }
  // Files with the ".$$$" extension are skipped, so only finished output is listed.
  std::vector<std::string> OutputFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.dir()))
      if (entry.path().extension() != ".$$$") names.push_back(entry.path().filename().string());
    return names;
  }

  RecordingServices services;
  ScratchFolder folder;
  FixedMetricsCanvas metrics{96, true};
  PageGeometry geometry;
  WorkFile work;
  std::string target = folder.path("informe.pdf");
};

TEST_F(PdfExporterTest, TextIsRealTextInReadingOrderWithItsAccents) {
  Store({Cell(1, {"C\xF3" "digo", 8, 1, 0, 1, true}), Cell(1, {"Cliente", 20, 1, 0, 1, true}),
         Cell(1, {"Importe (\x80)", 12, 3, 1, 1, true}),
         Cell(1, {"C00001", 8}), Cell(1, {"Librer\xED" "a Pe\xF1" "a", 20}), Cell(1, {"1.234,56", 12, 3, 1}),
         Face(1, "Courier New", 12, true),
         Cell(1, {"\xC1lvaro \xD1\xFA\xF1" "ez", 20, 2, 1}),
         Cell(1, {"P\xE1gina $#P", 20, 1, 1})});
  ASSERT_TRUE(Save(1).ok());
  const std::string text = Shell("pdftotext -layout '" + target + "' -");
  std::size_t at = 0;
  // Each search starts at the previous match, so the cells must appear in this order. These
  // literals are UTF-8, while the input was Windows-1252, and "$#P" must come out as the page
  // number 1.
  for (const char* cell : {"Código", "Cliente", "Importe (€)", "C00001", "Librería Peña", "1.234,56",
                           "Álvaro Ñúñez", "Página 1"}) {
    const std::size_t found = text.find(cell, at);
    ASSERT_NE(found, std::string::npos) << cell << " after " << at << " in\n" << text;
    at = found;
  }
}

TEST_F(PdfExporterTest, EveryFontIsEmbeddedAsASubset) {
  Store({Cell(1, {"normal", 10, 1, 1}), Face(1, "Courier New", 12, true), Cell(1, {"negrita", 10, 1, 1}),
         Face(1, "Times New Roman", 10, false), Cell(1, {"otra", 10, 1, 1})});
  ASSERT_TRUE(Save(1).ok());
  const std::string fonts = Shell("pdffonts '" + target + "'");
  // Two heading lines, then one line per font: "name type encoding emb sub uni ...".
  int listed = 0;
  // pdffonts prints two heading lines before the first font row.
  std::size_t line = fonts.find('\n', fonts.find('\n') + 1) + 1;
  for (std::size_t end; (end = fonts.find('\n', line)) != std::string::npos; line = end + 1) {
    const std::string row = fonts.substr(line, end - line);
    ++listed;
    EXPECT_NE(row.find(" yes yes yes "), std::string::npos) << row;
    // A subset font's name starts with a six-letter tag followed by '+', so '+' sits at index 6.
    EXPECT_EQ(row[6], '+') << "a subset's name has a tag: " << row;
  }
  // The three faces are Arial (the document font), bold Courier New and Times New Roman.
  EXPECT_GE(listed, 3) << fonts;
}

TEST_F(PdfExporterTest, OnePdfPageForEveryPageOnTheChosenPaper) {
  std::vector<WorkRecord> records;
  for (std::int32_t page = 1; page <= 4; ++page)
    records.push_back(Cell(page, {"P\xE1gina $#P", 20, 1, 1}));
  Store(records);
  ASSERT_TRUE(Save(4).ok());
  const std::string info = Shell("pdfinfo '" + target + "'");
  EXPECT_NE(info.find("Pages:           4"), std::string::npos) << info;
  // 204 x 280 mm without a printer.
  EXPECT_NE(info.find("578.268 x 793.701 pts"), std::string::npos) << info;

  // A range keeps the pages' own numbers.
  PdfExportOptions range;
  range.fromPage = 2;
  range.toPage = 3;
  ASSERT_TRUE(Save(4, range).ok());
  EXPECT_NE(Shell("pdfinfo '" + target + "'").find("Pages:           2"), std::string::npos);
  const std::string first = Shell("pdftotext -f 1 -l 1 '" + target + "' -");
  EXPECT_NE(first.find("Página 2"), std::string::npos) << first;
}

TEST_F(PdfExporterTest, BordersAndShadingAreDrawn) {
  // Empty cells: whatever is dark is a border, whatever is light grey is shading.
  Store({Cell(1, {"", 30, 1, 1, 1}), Cell(2, {"", 30, 1, 1, 0}), Cell(3, {"", 30, 1, 1, 0, true})});
  ASSERT_TRUE(Save(3).ok());
  const auto count = [](const std::vector<unsigned char>& pixels, int from, int to) {
    int n = 0;
    for (unsigned char p : pixels) n += p >= from && p <= to;
    return n;
  };
  const auto bordered = Pixels(target, 1), plain = Pixels(target, 2), shaded = Pixels(target, 3);
  ASSERT_FALSE(bordered.empty());
  // Grey levels 0..160 count as dark, 200..250 as light grey and 230..250 as shading.
  EXPECT_GT(count(bordered, 0, 160), 100) << "four sides of a 31-character cell";
  EXPECT_EQ(count(plain, 0, 160), 0);
  EXPECT_EQ(count(plain, 200, 250), 0);
  EXPECT_GT(count(shaded, 230, 250), 500);
}

TEST_F(PdfExporterTest, ACancelledSaveLeavesNoFileAndKeepsTheOldOne) {
  std::vector<WorkRecord> records;
  for (std::int32_t page = 1; page <= 5; ++page) records.push_back(Cell(page, {"x", 5, 1, 1}));
  Store(records);
  // The services cancel after the second progress step, so the export stops part-way through the
  // five pages.
  services.cancelAfterSteps = 2;
  const Outcome cancelled = Save(5);
  EXPECT_EQ(cancelled.kind(), Outcome::Kind::Cancelled);
  EXPECT_EQ(OutputFiles(), std::vector<std::string>{});

  folder.write("informe.pdf", "viejo");
  // cancelAfterSteps is left at 2, so the second save is cancelled too. It must leave the existing
  // "viejo" file as it was.
  services.cancelled = false;
  services.steps = 0;
  EXPECT_EQ(Save(5).kind(), Outcome::Kind::Cancelled);
  EXPECT_EQ(ScratchFolder::read(target), "viejo");
  EXPECT_EQ(OutputFiles(), std::vector<std::string>{"informe.pdf"});
  // Each of the two saves opened one progress dialog and closed it.
  ASSERT_EQ(services.opened.size(), 2u);
  EXPECT_EQ(services.opened[0].title, "Guardando informe como ...");
  EXPECT_EQ(services.opened[0].total, 5u);
  EXPECT_EQ(services.closes, 2);
}

TEST_F(PdfExporterTest, NothingToSaveAndNoPlaceToSaveIt) {
  ASSERT_TRUE(work.Create("informe.trf", folder.dir()));
  // With an empty work file and zero pages, the export has nothing to do.
  EXPECT_EQ(Save(0).kind(), Outcome::Kind::NothingToDo);
  Store({Cell(1, {"x", 5, 1, 1})});
  // The folder does not exist, so the file cannot be created, and exactly one notice is expected.
  target = folder.path("no-existe/informe.pdf");
  const Outcome failed = Save(1);
  EXPECT_EQ(failed.kind(), Outcome::Kind::Failed);
  ASSERT_EQ(failed.notices().size(), 1u);
  EXPECT_EQ(failed.notices()[0].message, "Imposible crear archivo ...");
}

}  // namespace
}  // namespace tolv
