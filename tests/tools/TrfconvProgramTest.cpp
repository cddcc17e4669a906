// Runs the built trfconv on the committed samples, in a scratch settings and
// temporary folder of its own, and checks what it prints and writes.
#include <QImage>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"
#include "tools/TrfconvProcess.h"

namespace tolv {
namespace {

using testing::Outcome;
using testing::ScratchFolder;
using testing::TrfconvProcess;

// Sample paths are built from TOLV_SOURCE_DIR, so the tests read the committed samples wherever
// the build tree lies; kVentas is loaded as a report and kNotas as plain text, as the first test
// checks.
const std::string kVentas = std::string(TOLV_SOURCE_DIR) + "/samples/ventas.trf";
const std::string kNotas = std::string(TOLV_SOURCE_DIR) + "/samples/notas.txt";

// Each test gets its own ScratchFolder; SetUp makes config/tolv, where a test can put the settings
// file that trfconv reads, and tmp, which the last test checks for leftover work folders.
class TrfconvProgram : public ::testing::Test {
protected:
  void SetUp() override {
    // Stops the test when the scratch folder has no path, before anything is created under it.
    ASSERT_FALSE(scratch_.dir().empty());
    std::filesystem::create_directories(scratch_.path("config/tolv"));
    std::filesystem::create_directories(scratch_.path("tmp"));
  }

  // Runs trfconv with the arguments; no printer unless the test names one,
  // so the machine's printers do not matter.
  Outcome Run(std::vector<std::string> args, bool anyPrinter = false) {
    if (!anyPrinter) args.push_back("--no-printer");
    // Every call starts a fresh TrfconvProcess on the same scratch folder, so runs in one test
    // share its settings and tmp folder.
    return TrfconvProcess(scratch_).Run(std::move(args));
  }

  // The "key: value" lines of `trfconv info`.
  std::map<std::string, std::string> Info(const std::string& file, std::vector<std::string> more = {}) {
    // The command and file go in front of any extra options, so Info(file, {"--zoom", "100"}) runs
    // `info file --zoom 100 --no-printer`.
    more.insert(more.begin(), {"info", file});
    const Outcome o = Run(more);
    // EXPECT rather than ASSERT because the helper returns a value; a failed run is recorded, and
    // the map parsed from its output is still returned.
    EXPECT_EQ(0, o.code) << o.err;
    std::map<std::string, std::string> info;
    std::istringstream lines(o.out);
    for (std::string line; std::getline(lines, line);) {
      // Splits at the first ": " only, so a value that itself holds ": " stays whole; "pages: 4"
      // gives key "pages" and value "4".
      const auto colon = line.find(": ");
      if (colon != std::string::npos) info[line.substr(0, colon)] = line.substr(colon + 2);
      else info[line.substr(0, line.size() - 1)] = "";  // "printer:" with no printer
    }
    return info;
  }

  ScratchFolder scratch_;
};

// Missing keys give -1, so a comparison fails instead of throwing; a value that is not a number
// makes std::stoi throw.
int Int(const std::map<std::string, std::string>& info, const std::string& key) {
  const auto it = info.find(key);
  return it == info.end() ? -1 : std::stoi(it->second);
}

TEST_F(TrfconvProgram, InfoDescribesTheLayoutOfAReportAndOfAText) {
  const auto report = Info(kVentas);
  for (const char* key : {"kind", "source-bytes", "records", "pages", "line-height", "page-height",
                          "lines-per-page", "chars-per-line", "fixed-pitch", "thousands-separator"})
    EXPECT_TRUE(report.contains(key)) << key;
  EXPECT_EQ("report", report.at("kind"));
  // The byte count must equal the sample's size on disk, so info accounts for the whole file.
  EXPECT_EQ(static_cast<int>(std::filesystem::file_size(kVentas)), Int(report, "source-bytes"));
  EXPECT_GT(Int(report, "pages"), 1);
  EXPECT_GT(Int(report, "records"), Int(report, "pages"));
  // Page height in pixels is lines-per-page times line-height plus 2; 60 lines of 12 pixels would
  // give 722.
  EXPECT_EQ(Int(report, "lines-per-page") * Int(report, "line-height") + 2, Int(report, "page-height"));
  EXPECT_EQ("no", report.at("fixed-pitch"));
  EXPECT_EQ(".", report.at("thousands-separator"));

  // The text sample gets a font through --font, and info must report that font as fixed-pitch.
  const auto text = Info(kNotas, {"--font", "Courier New,10"});
  EXPECT_EQ("text", text.at("kind"));
  // 30 records means the text sample holds 30 lines.
  EXPECT_EQ(30, Int(text, "records")) << "one cell per line";
  EXPECT_EQ(1, Int(text, "pages"));
  EXPECT_EQ("yes", text.at("fixed-pitch"));
}

TEST_F(TrfconvProgram, ZoomChangesPixelsButNotTheLayout) {
  // The run without --zoom is the baseline; at 100 and 50 the lines per page and the page count
  // must stay the same while the page height in pixels changes, so zoom scales only the drawing.
  const auto at75 = Info(kVentas);
  for (const char* zoom : {"100", "50"}) {
    const auto other = Info(kVentas, {"--zoom", zoom});
    EXPECT_EQ(at75.at("lines-per-page"), other.at("lines-per-page")) << zoom;
    EXPECT_EQ(at75.at("pages"), other.at("pages")) << zoom;
    EXPECT_NE(at75.at("page-height"), other.at("page-height")) << zoom;
  }
}

TEST_F(TrfconvProgram, ReadsTheNumberFormatsOfTheFamilySettings) {
  // A comma set as thousandSeparator in the scratch settings replaces the "." seen in the first
  // test, which shows that info reads its number formats from config/tolv.
  scratch_.write("config/tolv/tolvsys.ini", "[SYSTEMGT]\r\nthousandSeparator=,\r\n");
  EXPECT_EQ(",", Info(kVentas).at("thousands-separator"));
}

TEST_F(TrfconvProgram, DumpWritesOneWellFormedLinePerRecordInPageOrder) {
  const auto info = Info(kVentas);
  const Outcome o = Run({"dump", kVentas});
  ASSERT_EQ(0, o.code) << o.err;
  // Each line is a page number, a tab, F, L or T with a number, a tab, eight comma-separated
  // integers, a tab, and printable ASCII only, so any other byte must appear escaped.
  const std::regex line(R"((\d+)\t[FLT]\d+\t(\d+,){7}\d+\t[\x20-\x7E]*)");
  std::istringstream lines(o.out);
  int count = 0, lastPage = 0;
  // count rises once per line, so after the loop it is the number of lines; lastPage ends as the
  // page of the last line.
  for (std::string l; std::getline(lines, l); ++count) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(l, m, line)) << l;
    const int page = std::stoi(m[1]);
    EXPECT_GE(page, lastPage) << l;
    lastPage = page;
  }
  EXPECT_EQ(Int(info, "records"), count);
  // One dump line per record, and the last line sits on the last page.
  EXPECT_EQ(Int(info, "pages"), lastPage);
  // The page heading, escape and Windows-1252 bytes as the file holds them.
  EXPECT_NE(std::string::npos, o.out.find("\tT0\t0,0,0,0,72,2,3,0\tDistribuciones Vivi, S.A. \\x97"));
  // The dump shows "$#P" exactly as stored, while the text export below shows "Página 1" and
  // "Página 2" in its place.
  EXPECT_NE(std::string::npos, o.out.find("P\\xE1gina $#P\n"));

  const Outcome notes = Run({"dump", kNotas});
  ASSERT_EQ(0, notes.code) << notes.err;
  // The text sample is UTF-8, yet the dump shows single-byte escapes such as \xE1, so its text is
  // held as Windows-1252 bytes once read.
  EXPECT_NE(std::string::npos, notes.out.find("\\xE1 \\xE9 \\xED \\xF3 \\xFA \\xFC \\xF1")) << "UTF-8 read as text";
}

TEST_F(TrfconvProgram, ExportsTextAndRtfWithTheReportsTexts) {
  const int pages = Int(Info(kVentas), "pages");
  const std::string txt = scratch_.path("ventas.txt"), rtf = scratch_.path("ventas.rtf");
  ASSERT_EQ(0, Run({"text", kVentas, txt}).code);
  const std::string text = ScratchFolder::read(txt);
  for (const char* s : {"Informe de ventas por cliente", "Página 1", "Página 2", "Zona: Andalucía",
                        "Total general", "Fin del informe"})
    EXPECT_NE(std::string::npos, text.find(s)) << s;
  // Pages of the text export are separated by a run of 80 asterisks; counting the hits, each
  // search starting one past the last, must give pages minus one.
  const std::string separator(80, '*');
  std::size_t separators = 0;
  for (auto at = text.find(separator); at != std::string::npos; at = text.find(separator, at + 1)) ++separators;
  EXPECT_EQ(static_cast<std::size_t>(pages - 1), separators);

  // --font Arial,12 must show up as \fs24, since RTF gives font sizes in half-points.
  ASSERT_EQ(0, Run({"rtf", kVentas, rtf, "--font", "Arial,12"}).code);
  const std::string doc = ScratchFolder::read(rtf);
  EXPECT_TRUE(doc.starts_with("{\\rtf1")) << doc.substr(0, 80);
  EXPECT_NE(std::string::npos, doc.find("\\fs24"));
  EXPECT_NE(std::string::npos, doc.find("Resumen por zona"));
  // RTF writes á as the hex escape \'e1, its Windows-1252 code.
  EXPECT_NE(std::string::npos, doc.find("P\\'e1gina 2"));
}

// Plain text has no laid-out form: to text it is copied unchanged, to RTF refused.
TEST_F(TrfconvProgram, ATextSourceIsCopiedAsTextAndRefusedAsRtf) {
  const std::string text = scratch_.path("salida.txt"), rtf = scratch_.path("salida.rtf");
  const Outcome copied = Run({"text", kNotas, text});
  EXPECT_EQ(copied.code, 0) << copied.err;
  // Exported as text, a text source must match the source byte for byte.
  EXPECT_EQ(ScratchFolder::read(text), ScratchFolder::read(kNotas));

  const Outcome refused = Run({"rtf", kNotas, rtf});
  // The refusal exits 1, names the conversion as "notas.txt -> salida.rtf", and leaves no RTF file
  // behind.
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("No es posible la conversi\xC3\xB3n ..."), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("notas.txt -> salida.rtf"), std::string::npos) << refused.err;
  EXPECT_FALSE(std::filesystem::exists(rtf));
}

TEST_F(TrfconvProgram, PngIsThePageImageAtTheZoom) {
  // Info at zoom 100 gives the page size in pixels that each PNG must have.
  const auto info = Info(kVentas, {"--zoom", "100"});
  const std::string one = scratch_.path("1.png"), two = scratch_.path("2.png");
  ASSERT_EQ(0, Run({"png", kVentas, one, "--zoom", "100"}).code);
  ASSERT_EQ(0, Run({"png", kVentas, two, "--zoom", "100", "--page", "2"}).code);
  QImage first(QString::fromStdString(one)), second(QString::fromStdString(two));
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(Int(info, "page-width"), first.width());
  EXPECT_EQ(Int(info, "page-height"), first.height());
  // Counts pixels whose gray level is below 128 of 255; more than 1000 of them shows the page is
  // not blank.
  int dark = 0;
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x) dark += qGray(first.pixel(x, y)) < 128;
  EXPECT_GT(dark, 1000) << "text and lines are drawn";
  // Pages 1 and 2 must not draw the same image.
  EXPECT_NE(first, second);
}

TEST_F(TrfconvProgram, PdfSavesThePageRangeAsTheScreenShowsIt) {
  const int pages = Int(Info(kVentas), "pages");
  // The 2-3 range below needs at least three pages.
  ASSERT_GE(pages, 3);
  const std::string all = scratch_.path("todo.pdf"), two = scratch_.path("dos.pdf");
  ASSERT_EQ(0, Run({"pdf", kVentas, all}).code);
  const Outcome range = Run({"pdf", kVentas, two, "--pages", "2-3"});
  ASSERT_EQ(0, range.code) << range.err;
  // Runs a shell command and returns all of its standard output, or an empty string when popen
  // fails.
  const auto run = [](const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
      for (int c; (c = std::fgetc(p)) != EOF;) out += static_cast<char>(c);
      ::pclose(p);
    }
    return out;
  };
  // Reads the number after "Pages:" in pdfinfo's output, or -1 if there is no such line; std::stoi
  // skips the spaces after the label.
  const auto pdfPages = [&](const std::string& pdf) {
    const std::string info = run("pdfinfo '" + pdf + "'");
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
  };
  EXPECT_EQ(pages, pdfPages(all));
  // --pages 2-3 must give a PDF of exactly two pages.
  EXPECT_EQ(2, pdfPages(two));
  // Each page keeps the number the screen shows on it.
  const std::string text = run("pdftotext -f 1 -l 1 '" + two + "' -");
  EXPECT_NE(std::string::npos, text.find("Página 2")) << text;
  EXPECT_EQ(std::string::npos, text.find("Página 1")) << text;
  // The screen's fonts, every one embedded: not the printer's single face.
  const std::string fonts = run("pdffonts '" + all + "'");
  EXPECT_NE(std::string::npos, fonts.find("Bold")) << fonts;
  // pdffonts prints "no" in a column for any font left out of the file, so " no " must not appear
  // anywhere.
  EXPECT_EQ(std::string::npos, fonts.find(" no ")) << fonts;

  // A range beyond the last page exits 1 and writes no file; a target in a folder that does not
  // exist exits 1 with "Imposible crear archivo".
  const Outcome noPage = Run({"pdf", kVentas, scratch_.path("x.pdf"), "--pages", "99-100"});
  EXPECT_EQ(1, noPage.code);
  EXPECT_FALSE(std::filesystem::exists(scratch_.path("x.pdf")));
  const Outcome noFolder = Run({"pdf", kVentas, scratch_.path("no/x.pdf")});
  EXPECT_EQ(1, noFolder.code);
  EXPECT_NE(std::string::npos, noFolder.err.find("Imposible crear archivo")) << noFolder.err;
}

// A load that fails or falls short is told on stderr as the viewer tells it,
// naming the file and the reason; one that keeps its pages still succeeds.
TEST_F(TrfconvProgram, EveryFailedOrShortLoadIsTold) {
  // Three damaged copies of the report: cut short by its last 3 bytes, empty, and whole but given
  // mode 0200, which denies read access.
  const std::string whole = ScratchFolder::read(kVentas);
  const std::string cut = scratch_.write("cortado.trf", whole.substr(0, whole.size() - 3));
  const std::string empty = scratch_.write("vacio.trf", "");
  const std::string locked = scratch_.write("cerrado.trf", whole);
  ::chmod(locked.c_str(), 0200);
  // Open to the unprivileged run below, except the locked file.
  for (const char* folder : {"", "config", "config/tolv", "tmp"})
    ::chmod(scratch_.path(folder).c_str(), 0777);
  const struct {
    std::string file;
    int code;
    std::string said;
  } cases[] = {
      {cut, 0, cut + ": El informe está incompleto: termina en medio de un registro"},
      {empty, 0, empty + ": El archivo está vacío"},
      {scratch_.path("no-existe.trf"), 1, "No existe el archivo: " + scratch_.path("no-existe.trf")},
      {locked, 1, "Fallo al Leer Archivo " + locked + ": no tiene permiso de lectura"},
  };
  for (const auto& c : cases) {
    // A run with root rights would read the 0200 file whatever its mode, so every case runs
    // unprivileged.
    const Outcome o = TrfconvProcess(scratch_).RunUnprivileged({"info", c.file, "--no-printer"});
    EXPECT_EQ(c.code, o.code) << c.file << "\n" << o.err;
    EXPECT_NE(std::string::npos, o.err.find(c.said)) << o.err;
    // The output holds "pages: " exactly when the exit code is 0: the cut and empty files still
    // load, while the missing and unreadable ones do not.
    EXPECT_EQ(c.code == 0, o.out.find("pages: ") != std::string::npos) << o.out;
  }
}

TEST_F(TrfconvProgram, FailuresExitNonZeroWithASpanishMessage) {
  const Outcome missing = Run({"info", scratch_.path("no-existe.trf")});
  EXPECT_EQ(1, missing.code);
  EXPECT_NE(std::string::npos, missing.err.find("No existe el archivo: " + scratch_.path("no-existe.trf")));

  // A page past the end exits 1 and leaves no PNG behind.
  const Outcome noPage = Run({"png", kVentas, scratch_.path("x.png"), "--page", "99"});
  EXPECT_EQ(1, noPage.code);
  EXPECT_NE(std::string::npos, noPage.err.find("No existe la página 99"));
  EXPECT_FALSE(std::filesystem::exists(scratch_.path("x.png")));

  // Naming the source itself as the output exits 2, like the bad usages below, not 1 like the
  // failures above.
  const Outcome overSource = Run({"text", kNotas, kNotas});
  EXPECT_EQ(2, overSource.code);
  EXPECT_NE(std::string::npos, overSource.err.find("La salida no puede ser el propio archivo"));

  // Three usages that exit 2: a zoom of 80, refused while 50 and 100 are accepted; a command
  // trfconv does not know; and text without its output path.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"info", kVentas, "--zoom", "80"}, {"convierte", kVentas}, {"text", kVentas}}) {
    const Outcome o = Run(bad);
    EXPECT_EQ(2, o.code) << bad[0];
    EXPECT_TRUE(o.err.starts_with("trfconv: ")) << o.err;
    EXPECT_NE(std::string::npos, o.err.find("Pruebe «trfconv --help»")) << o.err;
  }

  // --help exits 0 and prints its usage on stdout.
  const Outcome help = Run({"--help"});
  EXPECT_EQ(0, help.code);
  EXPECT_TRUE(help.out.starts_with("Uso: trfconv")) << help.out;

  // Every run removes its work files with the folder it made for them (Qt may
  // leave a runtime folder of its own there).
  for (const auto& entry : std::filesystem::directory_iterator(scratch_.path("tmp")))
    EXPECT_FALSE(entry.path().filename().string().starts_with("trfconv-")) << entry.path();
}

}  // namespace
}  // namespace tolv
