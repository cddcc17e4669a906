/*
 * Hands out the viewer's icons and hand cursor from the compiled-in resource file, taking the
 * desktop theme's icon for the same action where the theme has one. Each public function first
 * calls LoadViewerResources, which registers the resource file on its first call only, so callers
 * need keep no start-up order. Toolbar glyphs are found by image number in a table parallel to the
 * TRV_<n> files. Each menu glyph pairs a theme name with its own file.
 */
#include "viewer/qt/ViewerResources.h"

#include <QPixmap>
#include <QString>

#include <array>

// Q_INIT_RESOURCE must stand outside any namespace.
static void InitViewerResourceFile() { Q_INIT_RESOURCE(tolvrv); }

namespace tolv {

namespace {

// The freedesktop icon names of the same actions, by image number.
constexpr std::array<const char*, 15> kThemeNames = {
    "folder",             "go-first",      "go-last",           "document-open",
    "document-save-as",   "mail-send",     "network-workgroup", "preferences-desktop-font",
    "document-print",     "go-previous",   "go-next",           "view-refresh",
    "x-office-spreadsheet", "format-stroke-color", "help-about"};

QIcon Themed(const char* themeName, const QString& resource) {
  // QIcon::fromTheme returns the resource icon when the theme lacks the name.
  return QIcon::fromTheme(QString::fromLatin1(themeName), QIcon(resource));
}

}  // namespace

void LoadViewerResources() {
  // A function-local static is initialised once, even under concurrent first calls, so the file is
  // registered a single time.
  static const bool loaded = (InitViewerResourceFile(), true);
  (void)loaded;
}

QIcon ViewerGlyph(int index) {
  // Checked before any lookup, so -1 and numbers past 14 give a null icon.
  if (index < 0 || index >= static_cast<int>(kThemeNames.size())) return {};
  LoadViewerResources();
  return Themed(kThemeNames[static_cast<std::size_t>(index)],
                QStringLiteral(":/glyphs/TRV_%1.svg").arg(index));
}

QIcon ViewerMenuGlyph(MenuGlyph glyph) {
  LoadViewerResources();
  switch (glyph) {
    case MenuGlyph::Help: return Themed("help-contents", ":/glyphs/help.svg");
    case MenuGlyph::Exit: return Themed("application-exit", ":/glyphs/exit.svg");
    case MenuGlyph::GoToPage: return Themed("go-jump", ":/glyphs/goto.svg");
    case MenuGlyph::Zoom: return Themed("zoom-in", ":/glyphs/zoom.svg");
    case MenuGlyph::Send: return Themed("document-send", ":/glyphs/send.svg");
    case MenuGlyph::SystemMail: return Themed("internet-mail", ":/glyphs/mailserver.svg");
    case MenuGlyph::ViviMail: return Themed("mail-message-new", ":/glyphs/mailvivi.svg");
    case MenuGlyph::Printer: return Themed("printer", ":/glyphs/printer.svg");
    case MenuGlyph::PrinterSetUp: return Themed("document-page-setup", ":/glyphs/printsetup.svg");
    case MenuGlyph::GoTo: return Themed("go-down", ":/glyphs/jump.svg");
    case MenuGlyph::Find: return Themed("edit-find", ":/glyphs/find.svg");
    case MenuGlyph::Copy: return Themed("edit-copy", ":/glyphs/copy.svg");
    case MenuGlyph::Reload: return Themed("view-refresh", ":/glyphs/reload.svg");
    case MenuGlyph::RecentFile: return Themed("document-open-recent", ":/glyphs/recent.svg");
  }
  // The switch names every enumerator, so only a value cast from outside the enum ends here.
  return {};
}

QIcon ViewerWindowIcon() {
  LoadViewerResources();
  return QIcon(QStringLiteral(":/icons/tolvrv.svg"));
}

QCursor ViewerHandCursor() {
  LoadViewerResources();
  const QPixmap hand(QStringLiteral(":/cursors/MANO.svg"));
  // Without the SVG reader the system's own hand stands in.
  if (hand.isNull()) return QCursor(Qt::PointingHandCursor);
  // The hot spot sits at 9/32 of the width and 3/32 of the height; in a 32-pixel picture that is
  // the point (9, 3).
  return QCursor(hand, 9 * hand.width() / 32, 3 * hand.height() / 32);
}

}  // namespace tolv
