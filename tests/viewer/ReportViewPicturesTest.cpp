// What the window shows besides the page: glyphs on every menu item, margin
// rulers whose captions fit, and dialogs framed as dialogs.
#include <QDialog>
#include <QMenu>
#include <QSplitter>
#include <fstream>
#include <functional>

#include "qt/CountingQtServices.h"
#include "viewer/PdfPrinter.h"
#include "viewer/RealDialogViewer.h"
#include "viewer/ViewerFixture.h"
#include "viewer/qt/RulerLabel.h"

namespace tolv::testing {
namespace {

class PicturesTest : public ViewerTest {};

// Visits every item that is not a separator, depth first, with each submenu's items right after
// its parent item.
void ForEachItem(QMenu& menu, const std::function<void(QAction&)>& visit) {
  for (QAction* item : menu.actions()) {
    if (item->isSeparator()) continue;
    visit(*item);
    if (item->menu()) ForEachItem(*item->menu(), visit);
  }
}

TEST_F(PicturesTest, EveryMenuItemHasAGlyph) {
  Open(Sample("ventas.trf"));
  // Checkable items are counted too. Requiring more than 25 guards against a walk that found few
  // items or none.
  int items = 0;
  ForEachItem(*viewer->PmArchivo, [&](QAction& item) {
    ++items;
    // Items with a check mark show it instead.
    if (item.isCheckable()) return;
    EXPECT_FALSE(item.icon().isNull()) << item.text().toStdString();
  });
  EXPECT_GT(items, 25);
}

TEST_F(PicturesTest, TheHelpPageNamesEveryCommandOfTheMenu) {
  // Opens no document, because only the menu is walked.
  Open("");
  // The help page is read from the source tree through TOLV_SOURCE_DIR.
  const QString help = QString::fromUtf8(
      ScratchFolder::read(std::string(TOLV_SOURCE_DIR) + "/resources/help/tolvrv.html").c_str());
  ForEachItem(*viewer->PmArchivo, [&](QAction& item) {
    // The zoom steps and the pages of "Ir a" are named together.
    if (item.actionGroup() || viewer->Ira1->actions().contains(&item)) return;
    // Drops the mnemonic '&' and " ...", then trims; for example, "&Guardar ..." becomes
    // "Guardar".
    const QString caption = item.text().remove('&').remove(" ...").trimmed();
    EXPECT_TRUE(help.contains(caption)) << caption.toStdString();
  });
}

TEST_F(PicturesTest, RulerCaptionsFitTheirRulers) {
  struct Case {
    int left, top, zoom;
  } const cases[] = {{10, 10, 0}, {10, 10, 2}, {25, 20, 1}, {99, 99, 0}, {150, 200, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.left << " " << c.top << " zoom " << c.zoom);
    // The settings are rewritten before each Open, so the window starts with that case's margins
    // and zoom.
    std::ofstream(SettingsFile()) << "[reportview]\nHMargin=" << c.left << "\nVMargin=" << c.top
                                  << "\nzoom=" << c.zoom << "\n";
    Open(Sample("ventas.trf"));
    for (QLabel* ruler : {viewer->PMargenIzquierdo, viewer->PMargenSuperior}) {
      auto* caption = qobject_cast<RulerLabel*>(ruler);
      ASSERT_NE(caption, nullptr) << ruler->objectName().toStdString();
      ASSERT_FALSE(caption->text().isEmpty());
      const QRect inside = caption->contentsRect();
      // For a horizontal ruler the caption's width must fit the ruler's width; for a vertical
      // ruler it must fit the height. Height is checked against thickness in the same way.
      const bool across = caption->orientation() == Qt::Horizontal;
      const int along = across ? inside.width() : inside.height();
      const int thickness = across ? inside.height() : inside.width();
      EXPECT_LE(caption->captionSize().width(), along) << caption->text().toStdString();
      EXPECT_LE(caption->captionSize().height(), thickness) << caption->text().toStdString();
    }
  }
}

TEST_F(PicturesTest, DialogsHaveNoMinimiseOrMaximiseButtons) {
  // A dialog passes only with CustomizeWindowHint, a close button, and neither a minimise nor a
  // maximise button.
  const Qt::WindowFlags minMax = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
  const auto framed = [&](QDialog& d) {
    EXPECT_TRUE(d.windowFlags().testFlag(Qt::CustomizeWindowHint)) << d.objectName().toStdString();
    EXPECT_FALSE(d.windowFlags() & minMax) << d.objectName().toStdString();
    EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowCloseButtonHint)) << d.objectName().toStdString();
  };
  // The fixture's viewer is replaced through reset, which takes ownership of the new one; its
  // PdfPrinter writes to salida.pdf.
  auto* real = new RealDialogViewer(std::make_unique<PdfPrinter>(scratch.path("salida.pdf")));
  viewer.reset(real);
  real->InitViewer(true, SettingsFile(), "", Sample("ventas.trf"));
  const std::function<void()> commands[] = {
      [&] { viewer->Trigger(viewer->IraPgina1); }, [&] { viewer->Trigger(viewer->imFuente); },
      [&] { viewer->Trigger(viewer->imGuardar); }, [&] { viewer->Trigger(viewer->imSelLpt); }};
  for (const auto& command : commands) {
    int seen = 0;
    // Each command must bring up exactly one dialog that reaches this handler.
    WhenModal<QDialog>([&](QDialog& d) {
      ++seen;
      framed(d);
    });
    command();
    EXPECT_EQ(seen, 1);
  }
}

}  // namespace
}  // namespace tolv::testing
