/*
 * Checks that the viewer's drawn resources load: glyph indexes 0 to 14 each render a non-null
 * 16-pixel pixmap, the listed menu glyphs and the 64-pixel window icon render too, and the hand
 * cursor is a bitmap cursor with an image of its own.
 */
#include "viewer/qt/ViewerResources.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPixmap>

#include "qt/QtTestApp.h"

namespace tolv {
namespace {

TEST(ViewerResourcesTest, EveryGlyphIconAndTheCursorAreDrawable) {
  testing::QtTestApp();
  for (int i = 0; i <= 14; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(ViewerGlyph(i).pixmap(16, 16).isNull());
  }
  // Indexes just outside 0..14 give a null icon rather than some other glyph.
  EXPECT_TRUE(ViewerGlyph(15).isNull());
  EXPECT_TRUE(ViewerGlyph(-1).isNull());
  for (MenuGlyph g : {MenuGlyph::Help, MenuGlyph::Exit, MenuGlyph::GoToPage, MenuGlyph::Zoom,
                      MenuGlyph::Send, MenuGlyph::SystemMail, MenuGlyph::ViviMail,
                      MenuGlyph::Printer, MenuGlyph::PrinterSetUp, MenuGlyph::GoTo, MenuGlyph::Find,
                      MenuGlyph::Copy, MenuGlyph::Reload, MenuGlyph::RecentFile})
    EXPECT_FALSE(ViewerMenuGlyph(g).pixmap(16, 16).isNull());
  EXPECT_FALSE(ViewerWindowIcon().pixmap(64, 64).isNull());
  const QCursor hand = ViewerHandCursor();
  EXPECT_EQ(hand.shape(), Qt::BitmapCursor);
  EXPECT_FALSE(hand.pixmap().isNull());
}

}  // namespace
}  // namespace tolv
