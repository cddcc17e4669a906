// Tfrv: initialisation and the window's own settings.
#include <QComboBox>
#include <QIcon>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <exception>

#include "common/Files.h"
#include "common/Services.h"
#include "platform/FormPlacement.h"
#include "platform/IniFile.h"
#include "platform/PrinterDevice.h"
#include "platform/qt/ScreenMetrics.h"
#include "common/qt/Win1252Text.h"
#include "report/ReportSource.h"
#include "viewer/qt/ReportViewSettings.h"
#include "viewer/qt/ViewerResources.h"
#include "viewer/qt/fReportView.h"
#include "viewer/settings/AppSettings.h"
#include "viewer/settings/ApplicationTitle.h"
#include "viewer/settings/FontText.h"
#include "viewer/settings/IniSettings.h"
#include "viewer/settings/SystemSettings.h"

namespace tolv {

namespace {

// Number of glyphs loaded into ilv; every ImageIndex property read in LoadToolbarImages must be
// below this count.
constexpr int kGlyphCount = 15;
// Wildcard for the viewer's work files, deleted from the temp folder at start and whenever a
// document closes.
constexpr std::string_view kWorkFiles = "*.$$$";

// An empty name falls back to the program's ini file, so loading and saving use the same file when
// no file is given.
std::string SettingsPath(const std::string& settingsFile) {
  return settingsFile.empty() ? Settings().programIniFile : settingsFile;
}

}  // namespace

// False both when there is no printer object and when it reports none, so every later use of
// printer_ is guarded by this call.
bool Tfrv::HasPrinters() const { return printer_ && printer_->hasPrinters(); }

void Tfrv::InitViewer(bool openAllowed, const std::string& settingsFile, const std::string& caption,
                      const std::string& documentPath) {
  try {
    // Placement starts from the window's current geometry and carries the object name as its key.
    FormPlacement placement{y(), x(), height(), width(), objectName().toStdString()};
    const ScreenInfo screen = ScreenOf(*this);
    // The window is fitted to its screen first, and only then is the stored placement applied.
    FitFormToScreen(placement, screen);
    RestoreFormPlacement(placement, screen, true, false);
    resize(placement.width, placement.height);
    move(placement.left, placement.top);

    // Icons are set before the window is shown, so it never appears without them.
    LoadToolbarImages();
    Settings().applicationTitle =
        GetApplicationTitle(static_cast<std::uint8_t>(ReadProviderId()), kViewerApplicationCode);
    // An explicit caption wins; with a document the title stays empty so that ShowDocumentChange
    // can name the window after the file; otherwise the version caption is used.
    if (!caption.empty())
      setWindowTitle(FromWin1252(caption));
    else if (!documentPath.empty())
      setWindowTitle(QString());  // the load names the window after the file
    else
      setWindowTitle(FromWin1252(VersionCaption()));
    // Shown before settings and the report load, so the window is visible while they run.
    show();

    // The busy cursor lasts to the end of the try block, which includes the report load.
    BusyCursorScope busy;
    repaint();
    DeleteFiles(Settings().tempFolder, kWorkFiles);
    for (QAction* item : {N5, Ayuda1, Acercade1}) item->setVisible(true);
    // Settings come before the report so that the load uses the font, margins and zoom read here.
    LoadViewerSettings(openAllowed, settingsFile);
    LoadReport(documentPath);
    ScrollBox->setFocus();
  } catch (...) {
    // The window stays usable with whatever was set up.
  }
}

void Tfrv::LoadViewerSettings(bool openAllowed, const std::string& settingsFile) {
  openAllowed_ = openAllowed;
  settingsFile_ = settingsFile;
  // Kept as the current zoom when the ini file cannot be opened at all.
  int zoomItem = document_.ZoomItem();
  try {
    // If opening fails, the outer catch skips every read, but the steps after the try block still
    // run.
    const IniFile ini(SettingsPath(settingsFile));
    using namespace reportview;
    try {
      // The page canvas always starts with the default font and white brush; only the document
      // font takes the stored one.
      FontSpec font = DefaultPageFont();
      page_.setFont(font);
      page_.setBrushColour(kWhite);
      ReadFontSetting(ini, font, kReadSection, kFontKey);
      document_.SetDocumentFont(font);
      document_.SetLineColour(static_cast<Colour>(ini.readInteger(
          kReadSection, kPenColourKey, static_cast<std::int32_t>(document_.LineColour()))));
    } catch (const std::exception& e) {
      ShowErrorDlg("Fallo al Iniciar Edicion\rAsignaci\xF3n de Par\xE1metros Fuente: ", e.what());
    }
    document_.Geometry().setLeftMarginMm(ini.readInteger(kReadSection, kLeftMarginKey, kDefaultMarginMm));
    document_.Geometry().setTopMarginMm(ini.readInteger(kReadSection, kTopMarginKey, kDefaultMarginMm));
    recentFiles_ = ReadRecentFiles(ini);
    // The zoom item is read with a range check between kFirstZoomItem and kLastZoomItem, so it can
    // index CbZoom.
    zoomItem = ReadIniIntegerInRange(ini, kReadSection, kZoomKey, kDefaultZoomItem, kFirstZoomItem,
                                     kLastZoomItem);
    try {
      if (HasPrinters()) {
        // The default is the printer already selected, so a missing key leaves the selection
        // unchanged.
        const std::string name = ini.readString(kReadSection, kPrinterKey, printer_->selectedPrinter());
        const std::vector<std::string> installed = printer_->installedPrinters();
        // A stored printer that is no longer installed is ignored.
        if (std::find(installed.begin(), installed.end(), name) != installed.end())
          printer_->selectPrinter(name);
      }
    } catch (const std::exception& e) {
      ShowErrorDlg("Fallo al Iniciar Edicion\rAsignaci\xF3n Impresora: ", e.what());
    }
  } catch (...) {
    // Settings that could not be read keep their defaults.
  }
  // These steps run whether or not the settings could be read.
  UpdateStatusBar();
  ShowRecentFiles();
  document_.UpdateGeometry(zoomItem);
  // The box shows the zoom the document ended up with, not the value read from the file.
  CbZoom->setCurrentIndex(document_.ZoomItem());
  ApplySheetSizes();
  // Freshly applied settings leave no margin change waiting for a repagination.
  layoutStale_ = false;
  // Cached for the command buttons, which are updated next.
  printersPresent_ = HasPrinters();
  UpdateCommandButtons();
  ScrollBox->horizontalScrollBar()->setValue(0);
  ScrollBox->verticalScrollBar()->setValue(0);
}

void Tfrv::CloseDocument() {
  // SaveViewerSettings calls this first, so the document is closed and its work files are gone
  // before settings are written.
  document_.Close();
  DeleteFiles(Settings().tempFolder, kWorkFiles);
}

void Tfrv::SaveViewerSettings(const std::string& settingsFile) {
  CloseDocument();
  try {
    IniFile ini(SettingsPath(settingsFile));
    using namespace reportview;
    // The user's font at 100 %: neither the zoomed size nor a face that a
    // report's own font records left on the page.
    WriteFontSetting(ini, document_.DocumentFont(), kWriteSection, kFontKey);
    // Written as a plain integer, the form readInteger reads back.
    ini.writeString(kWriteSection, kPenColourKey, std::to_string(document_.LineColour()));
    // With no printer selected, the key is not written and any earlier entry in the file stays.
    if (HasPrinters() && !printer_->selectedPrinter().empty())
      ini.writeString(kWriteSection, kPrinterKey, printer_->selectedPrinter());
    ini.writeString(kWriteSection, kLeftMarginKey,
                    std::to_string(document_.Geometry().leftMarginMm()));
    ini.writeString(kWriteSection, kTopMarginKey,
                    std::to_string(document_.Geometry().topMarginMm()));
    ini.writeString(kWriteSection, kZoomKey, std::to_string(document_.ZoomItem()));
  } catch (...) {
    // Settings that cannot be written are lost, never the program.
  }
}

void Tfrv::LoadToolbarImages() {
  // Cleared first so that repeated calls do not append a second set.
  ilv.clear();
  for (int n = 0; n < kGlyphCount; ++n) ilv.push_back(ViewerGlyph(n));
  // Objects without an ImageIndex property get an empty icon.
  const auto glyph = [this](const QObject* component) {
    const QVariant index = component->property("ImageIndex");
    return index.isValid() ? ilv.at(static_cast<std::size_t>(index.toInt())) : QIcon();
  };
  for (QAction* action : findChildren<QAction*>())
    if (action->property("ImageIndex").isValid()) action->setIcon(glyph(action));
  for (QMenu* menu : findChildren<QMenu*>())
    if (menu->property("ImageIndex").isValid()) menu->setIcon(glyph(menu));
  // Set unconditionally, so a button without the property ends up with no icon.
  TbArchivo->setIcon(glyph(TbArchivo));
  // These fixed menu glyphs are applied after the image-list pass and replace any icon it gave the
  // same action.
  Ayuda1->setIcon(ViewerMenuGlyph(MenuGlyph::Help));
  Salir1->setIcon(ViewerMenuGlyph(MenuGlyph::Exit));
  IraPgina1->setIcon(ViewerMenuGlyph(MenuGlyph::GoToPage));
  imZoom->setIcon(ViewerMenuGlyph(MenuGlyph::Zoom));
  Enviar->setIcon(ViewerMenuGlyph(MenuGlyph::Send));
  mailServer->setIcon(ViewerMenuGlyph(MenuGlyph::SystemMail));
  mailVivi->setIcon(ViewerMenuGlyph(MenuGlyph::ViviMail));
  imImpresora->setIcon(ViewerMenuGlyph(MenuGlyph::Printer));
  imSelLpt->setIcon(ViewerMenuGlyph(MenuGlyph::PrinterSetUp));
  Ira1->setIcon(ViewerMenuGlyph(MenuGlyph::GoTo));
  tbBuscar->setIcon(ViewerMenuGlyph(MenuGlyph::Find));
  imBuscar->setIcon(ViewerMenuGlyph(MenuGlyph::Find));
  imCopiar->setIcon(ViewerMenuGlyph(MenuGlyph::Copy));
  imRecargar->setIcon(ViewerMenuGlyph(MenuGlyph::Reload));
  for (QAction* recent : imRecientes) recent->setIcon(ViewerMenuGlyph(MenuGlyph::RecentFile));
  // The first and last page take the glyphs the image list has for them.
  imPpage->setIcon(ilv.at(1));
  imLpage->setIcon(ilv.at(2));
}

}  // namespace tolv
