#pragma once
// The viewer's pictures: the toolbar and menu glyphs, the window icon and
// the hand cursor, compiled into the program.
#include <QCursor>
#include <QIcon>

namespace tolv {

// Registers the compiled-in pictures; they live in a static library, so the
// program says once that it uses them. Calling it again does nothing.
void LoadViewerResources();

// The glyph "TRV_<index>" (0..14, the toolbar's image numbers), or the
// desktop theme's icon for the same action when the theme has one; a null
// icon outside 0..14.
QIcon ViewerGlyph(int index);

// Glyphs of the menu items without an image number.
enum class MenuGlyph { Help, Exit, GoToPage, Zoom, Send, SystemMail, ViviMail, Printer, PrinterSetUp, GoTo,
                       Find, Copy, Reload, RecentFile };
QIcon ViewerMenuGlyph(MenuGlyph glyph);

QIcon ViewerWindowIcon();
// The hand ("MANO"), pointing at its fingertip.
QCursor ViewerHandCursor();

}  // namespace tolv
