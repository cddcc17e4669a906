// The window on a loaded document: status bar, page buttons, keys, go-to,
// zoom and the margin splitters.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QWheelEvent>
#include <array>

#include "viewer/ViewerFixture.h"

namespace tolv::testing {
namespace {

// Builds the status bar's page text; for example, PageText(2, 5) gives "Página 2 de 5".
QString PageText(int page, int count) {
  return QString::fromUtf8("P\u00e1gina %1 de %2").arg(page).arg(count);
}

void Press(QWidget* receiver, Qt::Key key) {
  // Sent synchronously to the receiver as a plain key press with no modifiers.
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(receiver, &event);
}

class NavigationTest : public ViewerTest {
protected:
  // Where the window stands: the page in the status bar and both page buttons.
  void ExpectPage(int page) {
    // The back button must be enabled only after page 1, and the forward button only before the
    // last page.
    const int count = viewer->Document().PageCount();
    EXPECT_EQ(viewer->Document().CurrentPage(), page);
    EXPECT_EQ(viewer->Status(0), PageText(page, count));
    EXPECT_EQ(viewer->tbRePag->isEnabled(), page > 1);
    EXPECT_EQ(viewer->tbAvPag->isEnabled(), page < count);
  }
};

TEST_F(NavigationTest, SampleReportOpensOnItsFirstPageNamedAfterTheFile) {
  Open(Sample("ventas.trf"));
  ASSERT_GE(viewer->Document().PageCount(), 1);
  EXPECT_EQ(viewer->windowTitle(), "ventas.trf");
  ExpectPage(1);
  EXPECT_EQ(viewer->Status(1), "Arial (10)");
  EXPECT_EQ(viewer->Status(2), "No existen Impresoras instaladas");
  EXPECT_TRUE(viewer->tbGuardar->isEnabled());
  EXPECT_TRUE(viewer->tbRed->isEnabled());
  EXPECT_FALSE(viewer->tbPaginar->isEnabled());
  for (QAction* shown : {viewer->N5, viewer->Ayuda1, viewer->Acercade1}) EXPECT_TRUE(shown->isVisible());
  // Something was drawn on the page image: not every pixel is white.
  const QImage& image = viewer->Page().image();
  // The loops stop at the first pixel that is not white; a blank page image fails the test.
  bool inked = false;
  for (int y = 0; y < image.height() && !inked; ++y)
    for (int x = 0; x < image.width() && !inked; ++x) inked = image.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_TRUE(inked);
}

TEST_F(NavigationTest, ButtonsKeysAndGoToMoveThroughThePages) {
  // 200 lines must give at least three pages, as the ASSERT below requires.
  Open(LongReport("largo.trf", 200));
  const int count = viewer->Document().PageCount();
  ASSERT_GE(count, 3);
  ExpectPage(1);
  viewer->Trigger(viewer->imRePag);  // nothing before the first page
  ExpectPage(1);
  viewer->Trigger(viewer->imAvPag);
  ExpectPage(2);
  // Page Down on the scroll box moves forward one page, just as the forward command does.
  Press(viewer->ScrollBox, Qt::Key_PageDown);
  ExpectPage(3);
  Press(viewer->ScrollBox, Qt::Key_PageUp);
  ExpectPage(2);
  viewer->Trigger(viewer->imLpage);
  ExpectPage(count);
  // Page Down on the last page is taken and changes nothing.
  viewer->ScrollBox->verticalScrollBar()->setValue(0);
  Press(viewer->ScrollBox, Qt::Key_PageDown);
  ExpectPage(count);
  EXPECT_EQ(viewer->ScrollBox->verticalScrollBar()->value(), 0);
  Press(viewer->ScrollBox, Qt::Key_Home);
  ExpectPage(1);
  Press(viewer->ScrollBox, Qt::Key_End);
  ExpectPage(count);
  viewer->Trigger(viewer->imPpage);
  ExpectPage(1);

  // Scripted reply of the go-to dialog; reset() below makes the dialog count as cancelled.
  viewer->pageAnswer = 2;
  viewer->Trigger(viewer->IraPgina1);
  ExpectPage(2);
  viewer->pageAnswer.reset();  // cancelled
  viewer->Trigger(viewer->IraPgina1);
  ExpectPage(2);
}

TEST_F(NavigationTest, PopupMenuFollowsTheToolbarAndThePage) {
  Open(LongReport("largo.trf", 200));
  viewer->Trigger(viewer->imLpage);
  // Brings the menu items up to date with the current page before they are checked; on the last
  // page only the backward items stay enabled.
  viewer->PmArchivoPopup();
  EXPECT_TRUE(viewer->imPpage->isEnabled());
  EXPECT_TRUE(viewer->imRePag->isEnabled());
  EXPECT_FALSE(viewer->imAvPag->isEnabled());
  EXPECT_FALSE(viewer->imLpage->isEnabled());
  EXPECT_TRUE(viewer->IraPgina1->isEnabled());
  EXPECT_TRUE(viewer->imGuardar->isEnabled());
  EXPECT_TRUE(viewer->Z75->isChecked());
}

TEST_F(NavigationTest, WheelTurnsThePageOnlyAtTheEndOfTheSheet) {
  Open(LongReport("largo.trf", 200));
  viewer->Trigger(viewer->Z100);  // the whole sheet is taller than the window
  QScrollBar* bar = viewer->ScrollBox->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  // A delta of -120 is one wheel notch downward.
  const auto wheelDown = [this] {
    QWidget* viewport = viewer->ScrollBox->viewport();
    QWheelEvent event(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
  };
  // The bar is at the top, so the first notch only scrolls the sheet and the page stays 1.
  wheelDown();
  EXPECT_EQ(viewer->Document().CurrentPage(), 1);
  // At the bottom of the sheet, the next notch turns to page 2 and sends the bar back to the top.
  bar->setValue(bar->maximum());
  wheelDown();
  EXPECT_EQ(viewer->Document().CurrentPage(), 2);
  EXPECT_EQ(bar->value(), 0);
}

TEST_F(NavigationTest, ZoomChangesPixelsButNotThePageCapacity) {
  Open(LongReport("largo.trf", 200));
  const PageGeometry& geometry = viewer->Document().Geometry();
  const int lines = geometry.linesPerPage();
  const int chars = geometry.charsPerLine();
  const int pages = viewer->Document().PageCount();
  // 1 << 30 starts above any sheet height, so the first zoom step passes the EXPECT_LT check.
  int previousHeight = 1 << 30;
  for (int item : {0, 1, 2}) {
    SCOPED_TRACE(item);
    // Items 0, 1 and 2 are Z100, Z75 and Z50. Each must select the same index in the combo box and
    // shrink the sheet, while lines and characters per page stay the same.
    viewer->Trigger(std::array{viewer->Z100, viewer->Z75, viewer->Z50}[item]);
    EXPECT_EQ(viewer->CbZoom->currentIndex(), item);
    EXPECT_EQ(geometry.linesPerPage(), lines);
    EXPECT_EQ(geometry.charsPerLine(), chars);
    EXPECT_LT(geometry.sheet().sheetHeight, previousHeight);
    previousHeight = geometry.sheet().sheetHeight;
    EXPECT_EQ(viewer->PanelFondo->height(), geometry.sheet().sheetHeight);
    EXPECT_EQ(viewer->Page().image().height(), geometry.pageImageHeight());
    // Repaginating at each zoom must give the page count of the opening layout.
    viewer->Trigger(viewer->imRepaginar);
    EXPECT_EQ(viewer->Document().PageCount(), pages);
  }
}

TEST_F(NavigationTest, MovingTheTopMarginAsksForRepaginationTheLeftDoesNot) {
  Open(LongReport("largo.trf", 200));
  const PageGeometry& geometry = viewer->Document().Geometry();
  QSplitter* left = viewer->SMh;
  // Moves 20 px from the second pane to the first, so the total width is unchanged. SMhMoved is
  // called by hand because QSplitter::setSizes does not emit splitterMoved.
  left->setSizes({left->sizes()[0] + 20, left->sizes()[1] - 20});
  viewer->SMhMoved();
  // A moved left margin must not offer repagination, and the ruler caption must match the sheet's
  // margin text.
  EXPECT_GT(geometry.leftMarginMm(), 10);
  EXPECT_FALSE(viewer->tbPaginar->isEnabled());
  EXPECT_EQ(viewer->PMargenIzquierdo->text().toStdString(), geometry.sheet().leftMarginText);

  QSplitter* top = viewer->SMv;
  top->setSizes({top->sizes()[0] + 20, top->sizes()[1] - 20});
  viewer->SMvMoved();
  // A moved top margin must enable tbPaginar until imRepaginar runs.
  EXPECT_GT(geometry.topMarginMm(), 10);
  EXPECT_TRUE(viewer->tbPaginar->isEnabled());
  viewer->Trigger(viewer->imRepaginar);
  EXPECT_FALSE(viewer->tbPaginar->isEnabled());
}

TEST_F(NavigationTest, FontSizeRepaginatesTheSameSizeOnlyRedraws) {
  Open(LongReport("largo.trf", 200));
  const PageGeometry& geometry = viewer->Document().Geometry();
  const int lines = geometry.linesPerPage();
  const int pages = viewer->Document().PageCount();
  viewer->Trigger(viewer->imLpage);

  // Keeps size 10 and changes only the face, so the page count and the current page must stay as
  // they were.
  viewer->fontAnswer = FontSpec{"Courier New", 10, kPlain, kBlack};
  viewer->Trigger(viewer->imFuente);
  EXPECT_EQ(geometry.documentFont().name, "Courier New");
  EXPECT_EQ(viewer->Document().PageCount(), pages);
  EXPECT_EQ(viewer->Document().CurrentPage(), pages);  // redrawn where it was

  // A larger size gives fewer lines per page and more pages, and the window returns to page 1. The
  // bold request is dropped.
  viewer->fontAnswer = FontSpec{"Courier New", 20, kBold, kBlack};
  viewer->Trigger(viewer->imFuente);
  EXPECT_EQ(geometry.documentFont().size, 20);
  EXPECT_EQ(geometry.documentFont().style, kPlain);  // the style is not taken
  EXPECT_LT(geometry.linesPerPage(), lines);
  EXPECT_GT(viewer->Document().PageCount(), pages);
  EXPECT_EQ(viewer->Document().CurrentPage(), 1);
  EXPECT_EQ(viewer->Status(1), "Courier New (20)");

  // Scripted reply of the colour dialog; the page's pen must take it.
  viewer->colourAnswer = Rgb(0, 0, 255);
  viewer->Trigger(viewer->imColor);
  EXPECT_EQ(viewer->Page().penColour(), Rgb(0, 0, 255));
}

}  // namespace
}  // namespace tolv::testing
