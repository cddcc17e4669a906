// Recent files, reload, copy and the small conveniences of daily use.
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <filesystem>

#include "report/CellLocator.h"
#include "viewer/PdfPrinter.h"
#include "viewer/ViewerFixture.h"
#include "viewer/qt/PaperView.h"

namespace tolv::testing {
namespace {

// Helpers over ViewerTest: the status bar message, a timed wait that keeps the event loop running,
// and Rewrite, which calls LongReport again with the same name to change the line count of an open
// report.
class DailyCommandsTest : public ViewerTest {
protected:
  QString Q(const std::string& path) const { return QString::fromStdString(path); }
  QString StatusMessage() const { return viewer->statusBar()->currentMessage(); }
  // Lets the event loop run for up to `ms` or until done() holds.
  static bool WaitUntil(const std::function<bool()>& done, int ms) {
    // Each pass runs a nested loop for 20 ms so that timers and file watchers fire. done() is
    // checked once more at the end so the result reflects the final state.
    const qint64 end = QDateTime::currentMSecsSinceEpoch() + ms;
    while (!done() && QDateTime::currentMSecsSinceEpoch() < end) {
      QEventLoop loop;
      QTimer::singleShot(20, &loop, &QEventLoop::quit);
      loop.exec();
    }
    return done();
  }
  std::string Rewrite(const char* name, int lines) const { return LongReport(name, lines); }
};

TEST_F(DailyCommandsTest, RecentFilesListTheLastOpenedFirstAndSurviveARestart) {
  const std::string ventas = Sample("ventas.trf");
  const std::string other = LongReport("caja & bancos.trf", 10);
  Open(ventas);
  viewer->openAnswer = Q(other);
  viewer->Trigger(viewer->imAbrir);
  // The newest file is entry 0. The ampersand in its name is doubled so the menu shows it as text,
  // and "&1" gives the mnemonic.
  EXPECT_EQ(viewer->imRecientes[0]->text(), "&1 caja && bancos.trf");
  EXPECT_EQ(viewer->imRecientes[0]->statusTip(), Q(other));
  EXPECT_EQ(viewer->imRecientes[1]->text(), "&2 ventas.trf");
  // Only two files have been opened, so the third entry stays out of the File menu.
  EXPECT_FALSE(Find<QMenu>("PmArchivo")->actions().contains(viewer->imRecientes[2]));
  viewer->close();

  // Opens a fresh viewer with no document after the close. The recent list must still hold both
  // files, as the test name requires.
  Open("");
  ASSERT_EQ(viewer->imRecientes[1]->statusTip(), Q(ventas));
  viewer->Trigger(viewer->imRecientes[1]);
  EXPECT_EQ(viewer->Document().SourceName(), ventas);
  // Reopening a listed file moves it back to entry 0.
  EXPECT_EQ(viewer->imRecientes[0]->text(), "&1 ventas.trf");

  // A file gone is told and leaves the list.
  std::filesystem::remove(other);
  // other is now entry 1 and no longer exists. Triggering it must report one error, keep the
  // current document and remove the entry from the menu.
  viewer->Trigger(viewer->imRecientes[1]);
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].message, "No existe el archivo: " + other);
  EXPECT_EQ(viewer->Document().SourceName(), ventas);
  EXPECT_TRUE(Find<QMenu>("PmArchivo")->actions().contains(viewer->imRecientes[0]));
  EXPECT_FALSE(Find<QMenu>("PmArchivo")->actions().contains(viewer->imRecientes[1]));
}

TEST_F(DailyCommandsTest, ReloadKeepsThePageWhileItExists) {
  const std::string path = LongReport("largo.trf", 200);
  Open(path);
  EXPECT_EQ(viewer->imRecargar->shortcut(), QKeySequence(Qt::Key_F5));
  const std::int32_t pages = viewer->Document().PageCount();
  ASSERT_GT(pages, 2);
  // Moves to page 2 before the reload, so the test can check whether that page is kept.
  viewer->Trigger(viewer->imAvPag);
  Rewrite("largo.trf", 400);
  viewer->Trigger(viewer->imRecargar);
  EXPECT_GT(viewer->Document().PageCount(), pages);
  // The rewritten report has more pages and page 2 still exists, so the reload stays on it.
  EXPECT_EQ(viewer->Document().CurrentPage(), 2);
  EXPECT_EQ(viewer->Status(0).toStdString(),
            "P\u00e1gina 2 de " + std::to_string(viewer->Document().PageCount()));
  EXPECT_EQ(StatusMessage(), "Recargado");

  // With 5 lines only one page remains, so the current page falls back to 1.
  Rewrite("largo.trf", 5);
  viewer->Trigger(viewer->imRecargar);
  EXPECT_EQ(viewer->Document().PageCount(), 1);
  EXPECT_EQ(viewer->Document().CurrentPage(), 1);
}

TEST_F(DailyCommandsTest, AFileChangedOnDiskIsReloadedOnceItStopsGrowing) {
  const std::string path = LongReport("largo.trf", 60);
  Open(path);
  const std::int32_t pages = viewer->Document().PageCount();
  const std::string full = ScratchFolder::read(LongReport("completo.trf", 400));
  // Written in pieces, a record cut at each pause: never loaded half-way.
  for (std::size_t written = 1000; written < full.size(); written += 1000) {
    scratch.write("largo.trf", full.substr(0, written));
    WaitUntil([] { return false; }, 300);
    ASSERT_EQ(viewer->Document().PageCount(), pages) << written;
  }
  scratch.write("largo.trf", full);
  const qint64 written = QDateTime::currentMSecsSinceEpoch();
  // Once the file is complete, the reload must come within 4 s overall and no later than 2 s after
  // the last write.
  ASSERT_TRUE(WaitUntil([&] { return viewer->Document().PageCount() > pages; }, 4000));
  EXPECT_LE(QDateTime::currentMSecsSinceEpoch() - written, 2000);
  EXPECT_EQ(StatusMessage(), "Recargado");
  EXPECT_TRUE(services.errors.empty());
}

TEST_F(DailyCommandsTest, CopyGivesThePageAsTheTextExportWritesIt) {
  Open(LongReport("largo.trf", 200));
  EXPECT_EQ(viewer->imCopiar->shortcut(), QKeySequence(QKeySequence::Copy));
  const std::string exported = scratch.path("largo.txt");
  viewer->saveAnswer = Q(exported);
  // Saving under a .txt name produces the text export that serves as the reference for the copies.
  viewer->Trigger(viewer->imGuardar);
  const std::string file = ScratchFolder::read(exported);

  viewer->Trigger(viewer->imCopiar);
  const std::string page1 = QApplication::clipboard()->text().toStdString();
  viewer->Trigger(viewer->imAvPag);
  viewer->Trigger(viewer->imCopiar);
  const std::string page2 = QApplication::clipboard()->text().toStdString();
  // Page 1's clipboard text must be exactly the start of the export. Page 2's text appears
  // somewhere inside it but lacks the first line.
  EXPECT_EQ(file.substr(0, page1.size()), page1);
  EXPECT_NE(page1.find("Linea 1 "), std::string::npos);
  EXPECT_NE(file.find(page2), std::string::npos);
  EXPECT_EQ(page2.find("Linea 1 "), std::string::npos);
  EXPECT_FALSE(page2.empty());
}

TEST_F(DailyCommandsTest, DraggedCellsAreMarkedAndCopiedAsTabSeparatedRows) {
  ReportWriter writer;
  writer.Head();
  // Three cells in each of three rows, so LocateCells finds 9 rectangles in row order. Index 4 is
  // the second row's amount and index 8 is the third row's note.
  writer.Cell("Cliente", 12).Cell("Importe", 10, CellAlign::Right).Cell("Nota", 8, CellAlign::Left, 1);
  writer.Cell("Ana", 12).Cell("1.250,00", 10, CellAlign::Right).Cell("x", 8, CellAlign::Left, 1);
  writer.Cell("Luis", 12).Cell("75,10", 10, CellAlign::Right).Cell("y", 8, CellAlign::Left, 1);
  Open(scratch.write("tabla.trf", writer.Bytes()));
  Outcome outcome = Done();
  // The const_casts exist because LocateCells takes non-const arguments while the viewer exposes
  // only const access.
  ReportDocument& document = const_cast<ReportDocument&>(viewer->Document());
  const std::vector<Rect> cells = LocateCells(document.Work(), document.Geometry(),
                                              const_cast<PageImage&>(viewer->Page()), 1, 1, outcome);
  ASSERT_EQ(cells.size(), 9u);
  const auto centre = [](const Rect& r) { return QPointF((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0); };
  const auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    // Each event carries both local and global coordinates on Papel. The button is always left,
    // and the held buttons change between press, move and release.
    QMouseEvent event(type, at, viewer->Papel->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewer->Papel, &event);
  };
  // From "1.250,00" to "y": the amounts and notes of two lines.
  mouse(QEvent::MouseButtonPress, centre(cells[4]), Qt::LeftButton);
  mouse(QEvent::MouseMove, centre(cells[8]), Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, centre(cells[8]), Qt::NoButton);
  viewer->Trigger(viewer->imCopiar);
  // The drag spans the amount and note columns of the two data rows. Each row is copied with
  // tab-separated cells and ends in a newline.
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "1.250,00\tx\n75,10\ty\n");
  // Drawn marked: the amount's cell is no longer white.
  const QImage shown = viewer->Papel->grab().toImage();
  // Samples a pixel just inside each cell's top-left corner. The marked amount cell must not be
  // white, and the header cell outside the drag stays white.
  EXPECT_NE(shown.pixelColor(cells[4].left + 1, cells[4].top + 1), QColor(Qt::white));
  EXPECT_EQ(shown.pixelColor(cells[0].left + 1, cells[0].top + 1), QColor(Qt::white));

  // A page turn or a new click drops the selection: the page is copied whole.
  mouse(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, QPointF(1, 1), Qt::NoButton);
  viewer->Trigger(viewer->imCopiar);
  EXPECT_NE(QApplication::clipboard()->text().toStdString().find("Cliente"), std::string::npos);
}

// A printer that is installed once the test says so.
class AppearingPrinter : public PdfPrinter {
public:
  using PdfPrinter::PdfPrinter;
  // Starts uninstalled, so the printer list is empty and no printer is selected until the test
  // flips this flag.
  bool installed = false;
  std::vector<std::string> installedPrinters() const override {
    return installed ? PdfPrinter::installedPrinters() : std::vector<std::string>{};
  }
  std::string selectedPrinter() const override {
    return installed ? PdfPrinter::selectedPrinter() : std::string();
  }
};

TEST_F(DailyCommandsTest, SmallThingsOfDailyUse) {
  auto printer = std::make_unique<AppearingPrinter>(scratch.path("out.pdf"));
  // A raw pointer is kept before ownership moves into the viewer, so the test can still flip
  // installed afterwards.
  AppearingPrinter* device = printer.get();
  const std::string source = Sample("ventas.trf");
  Open(source, true, std::move(printer));

  // The page counter fits the longest count.
  QLabel* counter = viewer->StatusPanels[0];
  // The widest counter text the test expects must fit inside the label's content width.
  EXPECT_LE(counter->fontMetrics().horizontalAdvance("P\u00e1gina 99.999 de 99.999"),
            counter->contentsRect().width());

  // A printer installed meanwhile shows when the user comes back to the window.
  const QString before = viewer->Status(2);
  device->installed = true;
  QEvent activate(QEvent::WindowActivate);
  // A WindowActivate event makes the viewer read the printers again, so panel 2 now shows the
  // device's name.
  QApplication::sendEvent(viewer.get(), &activate);
  EXPECT_EQ(viewer->Status(2), "PDF de prueba");
  EXPECT_NE(before, viewer->Status(2));

  // The menu shows the shortcuts that work.
  EXPECT_EQ(viewer->imAbrir->shortcut(), QKeySequence(QKeySequence::Open));
  EXPECT_EQ(viewer->imGuardar->shortcut(), QKeySequence(QKeySequence::Save));
  EXPECT_EQ(viewer->imPrint->shortcut(), QKeySequence(QKeySequence::Print));
  EXPECT_EQ(viewer->Salir1->shortcut(), QKeySequence(QKeySequence::Quit));

  // The network copy starts at home, then at the last folder used, and tells how it went.
  const std::string red = scratch.path("red");
  std::filesystem::create_directory(red);
  viewer->folderAnswer = Q(red);
  viewer->Trigger(viewer->imRed);
  // The first folder dialog must start at scratch.dir(). After a successful copy, the status
  // message names the target folder.
  EXPECT_EQ(viewer->folderStart, Q(scratch.dir()));
  EXPECT_TRUE(StatusMessage().contains(Q(red))) << StatusMessage().toStdString();
  // With no answer, the second trigger only checks where the dialog starts, which must be the
  // folder used before.
  viewer->folderAnswer.clear();
  viewer->Trigger(viewer->imRed);
  EXPECT_EQ(viewer->folderStart, Q(red));
  viewer->folderAnswer = Q(scratch.path("no-existe"));
  // A target folder that does not exist must produce exactly one message, and its text must
  // contain a carriage return.
  viewer->Trigger(viewer->imRed);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_NE(services.messages[0].message.find('\r'), std::string::npos);
}

}  // namespace
}  // namespace tolv::testing
