// The window's "reportview" settings: first-run defaults, what is stored at
// the end and read back at the next start.
#include <QComboBox>
#include <QLabel>

#include "common/FormatSettings.h"
#include "platform/IniFile.h"
#include "print/FakeJobPrinter.h"
#include "viewer/ViewerFixture.h"
#include "viewer/settings/ApplicationTitle.h"

namespace tolv::testing {
namespace {

// Centimetres with one decimal, in the process's number format.
QString Centimetres(const char* whole, const char* tenths) {
  // Builds the expected margin text, e.g. Centimetres("2", "5") gives "2", the process's decimal
  // separator, then "5", so the tests pass whatever number format the process uses.
  return QString("%1%2%3").arg(whole).arg(QChar(Formats().decimalSeparator)).arg(tenths);
}

// An empty subclass so these tests run under their own fixture name with the window, scratch
// folder and settings of ViewerTest.
class ViewerSettingsTest : public ViewerTest {};

TEST_F(ViewerSettingsTest, FirstRunTakesTheDefaults) {
  // Precondition: no settings file yet, so everything checked below comes from the built-in
  // defaults.
  ASSERT_TRUE(ScratchFolder::read(SettingsFile()).empty());
  Open("");
  const PageGeometry& geometry = viewer->Document().Geometry();
  EXPECT_EQ(geometry.documentFont(), (FontSpec{"Arial", 10, kPlain, kBlack}));
  EXPECT_EQ(viewer->Page().font(), (FontSpec{"Arial", 8, kPlain, kBlack}));  // 75 % of 10
  EXPECT_EQ(viewer->Page().penColour(), kBlack);
  EXPECT_EQ(geometry.leftMarginMm(), 10);
  EXPECT_EQ(geometry.topMarginMm(), 10);
  EXPECT_EQ(viewer->CbZoom->currentIndex(), 1);
  EXPECT_EQ(viewer->PMargenSuperior->text(), Centimetres("1", "0"));
  EXPECT_EQ(viewer->windowTitle().toStdString(), VersionCaption());
  // With no document open, tbPaginar stays disabled.
  EXPECT_FALSE(viewer->tbPaginar->isEnabled());
}

TEST_F(ViewerSettingsTest, StoredValuesComeBackAtTheNextStart) {
  Open("");
  // Z50 moves the zoom box to item 2, which is what the file must hold as zoom.
  viewer->Trigger(viewer->Z50);
  // The scripted answer is set before the action, because triggering imFuente calls ChooseFont,
  // which returns fontAnswer.
  viewer->fontAnswer = FontSpec{"Courier New", 12, kPlain, Rgb(0, 128, 0)};
  viewer->Trigger(viewer->imFuente);
  viewer->colourAnswer = Rgb(255, 0, 0);
  viewer->Trigger(viewer->imColor);
  viewer->SaveViewerSettings(SettingsFile());

  const tolv::IniFile ini(SettingsFile());
  // The size at 100 %, never the reduced one.
  EXPECT_EQ(ini.readString("reportview", "font", ""), "Courier New,12,32768");
  // Colours are stored as one number; the values here match red plus 256 times green, e.g. Rgb(0,
  // 128, 0) gives the 32768 in the font entry and Rgb(255, 0, 0) gives 255.
  EXPECT_EQ(ini.readString("reportview", "pColor", ""), "255");
  EXPECT_EQ(ini.readString("reportview", "zoom", ""), "2");
  EXPECT_EQ(ini.readString("reportview", "HMargin", ""), "10");
  EXPECT_EQ(ini.readString("reportview", "VMargin", ""), "10");
  EXPECT_EQ(ini.readString("reportview", "Printer", "none"), "none");  // no printer, no key

  // Replacing the window destroys the first one; the new window reads the file just written, so
  // every stored value must come back.
  Open("");
  const PageGeometry& geometry = viewer->Document().Geometry();
  EXPECT_EQ(geometry.documentFont(), (FontSpec{"Courier New", 12, kPlain, Rgb(0, 128, 0)}));
  EXPECT_EQ(viewer->Page().penColour(), Rgb(255, 0, 0));
  EXPECT_EQ(viewer->CbZoom->currentIndex(), 2);
  // Status panel 1 shows the restored document font as name and size.
  EXPECT_EQ(viewer->Status(1), "Courier New (12)");
}

// The report switches to its own font; saving must still write the user's font, Arial at 10 in
// black, not the font the page last drew with.
TEST_F(ViewerSettingsTest, AReportsOwnFontIsNotStoredAsTheUsersFont) {
  ReportWriter writer;
  writer.Head().Font("Courier New", 14, true).Cell("Titulo", 20, CellAlign::Left, 1);
  Open(scratch.write("fuentes.trf", writer.Bytes()));
  ASSERT_EQ(viewer->Page().font().name, "Courier New");  // the page drew with the report's font
  viewer->SaveViewerSettings(SettingsFile());
  EXPECT_EQ(tolv::IniFile(SettingsFile()).readString("reportview", "font", ""), "Arial,10,0");
}

TEST_F(ViewerSettingsTest, StoredPrinterIsSelectedOnlyWhenInstalled) {
  // A fresh fake each time, since every Open takes ownership of the printer device it is given.
  const auto printers = [] {
    auto printer = std::make_unique<FakeJobPrinter>();
    printer->installed = {"Laser", "Tinta"};
    return printer;
  };
  Open("", true, printers());
  EXPECT_EQ(viewer->Status(2), "Laser");  // first run: the system's choice
  for (const auto& [stored, selected] :
       {std::pair{"Tinta", "Tinta"}, std::pair{"Desaparecida", "Laser"}}) {
    SCOPED_TRACE(stored);
    // Writes the settings file directly: the first case names an installed printer, the second one
    // that is not installed, which falls back to the first installed printer and is saved back
    // that way.
    scratch.write("tolvrv.ini", std::string("[reportview]\nPrinter=") + stored + "\n");
    Open(Sample("ventas.trf"), true, printers());
    EXPECT_EQ(viewer->Status(2), selected);
    viewer->SaveViewerSettings(SettingsFile());
    EXPECT_EQ(tolv::IniFile(SettingsFile()).readString("reportview", "Printer", ""), selected);
  }
}

TEST_F(ViewerSettingsTest, MarginsAndZoomReadFromTheFile) {
  struct Case {
    const char* zoom;
    int item;
  };
  // Zoom 0 and 2 select their own items; 7, -1 and x are out of range or not numbers and fall back
  // to item 1, the first-run default.
  for (const Case c : {Case{"0", 0}, Case{"2", 2}, Case{"7", 1}, Case{"-1", 1}, Case{"x", 1}}) {
    SCOPED_TRACE(c.zoom);
    // The section name in a different case and CRLF line ends must still be read.
    scratch.write("tolvrv.ini", std::string("[reportView]\r\nHMargin=25\r\nVMargin=20\r\nzoom=") +
                                    c.zoom + "\r\n");
    Open("");
    EXPECT_EQ(viewer->CbZoom->currentIndex(), c.item);
    EXPECT_EQ(viewer->Document().Geometry().leftMarginMm(), 25);
    EXPECT_EQ(viewer->Document().Geometry().topMarginMm(), 20);
    // 25 mm shows as 2.5 cm and 20 mm as 2.0 cm, each written with the process's decimal
    // separator.
    EXPECT_EQ(viewer->PMargenIzquierdo->text(), Centimetres("2", "5"));
    EXPECT_EQ(viewer->PMargenSuperior->text(), Centimetres("2", "0"));
  }
}

}  // namespace
}  // namespace tolv::testing

namespace tolv::testing {
namespace {

// A source named ".notas" has the hidden work file ".$$$"; it holds the
// file's text and must go with the others when the window closes.
TEST_F(ViewerSettingsTest, ClosingRemovesTheWorkFileOfAHiddenSource) {
  const std::string notes = scratch.write(".notas", "texto privado\r\nsegunda linea\r\n");
  Open(notes);
  ASSERT_EQ(viewer->Document().PageCount(), 1);
  const std::string work = Settings().tempFolder + ".$$$";
  ASSERT_TRUE(std::filesystem::exists(work));
  // Saving the settings is the closing step here, and it must remove the work file.
  viewer->SaveViewerSettings(SettingsFile());
  EXPECT_FALSE(std::filesystem::exists(work));
}

}  // namespace
}  // namespace tolv::testing
