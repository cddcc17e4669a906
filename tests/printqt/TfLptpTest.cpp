/*
 * Tests the TfLptp print progress window as the free PrintProgress* functions drive it through a
 * QtPrintProgress registered for each test. The tests cover what opening shows, the gauge and
 * sheet counter, the window it stays above, and cancel by button or Escape. The last test cancels
 * from inside a real PDF print by clicking Cancel from the message pump. Each test closes the
 * window so the next Open starts from nothing.
 */
#include "print/qt/fPrintProgress.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QKeyEvent>
#include <QWindow>
#include <filesystem>

#include "platform/qt/QtPrinterDevice.h"
#include "print/PrintFixture.h"
#include "print/PrintReport.h"
#include "print/qt/QtPrintProgress.h"
#include "qt/QtTestApp.h"
#include "report/WorkFile.h"
#include "support/ScratchFolder.h"

namespace tolv::testing {
namespace {

// sendEvent delivers the key at once, so no event loop has to run before the assertions.
void PressEscape(QWidget& w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&w, &press);
}

class TfLptpTest : public ::testing::Test {
protected:
  TfLptpTest() { QtTestApp(); }

  // window() is only non-null while a job's window is open; it is null again after
  // PrintProgressClose.
  TfLptp& Open() {
    PrintProgressOpen("Ventas de marzo", 40, "Laser Oficina");
    return *progress.window();
  }

  QtPrintProgress progress;

private:
  PrintProgressRegistration registered_{&progress};
};

TEST_F(TfLptpTest, StaysAboveTheWindowThatStartedTheJob) {
  QWidget viewer;
  viewer.show();
  QApplication::setActiveWindow(&viewer);
  ASSERT_EQ(QApplication::activeWindow(), &viewer);
  TfLptp& w = Open();
  ASSERT_NE(w.windowHandle(), nullptr);
  // The window is made transient for whatever window was active when the job opened, which keeps
  // it above the viewer.
  EXPECT_EQ(w.windowHandle()->transientParent(), viewer.windowHandle());
  PrintProgressClose();
}

TEST_F(TfLptpTest, OpenShowsTitlePrinterFirstSheetAndAnEmptyGauge) {
  TfLptp& w = Open();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.size(), QSize(310, 145));
  EXPECT_EQ(w.LabelImprimiendo->text(), "Imprimiendo Ventas de marzo");
  EXPECT_EQ(w.LabelImpresora->text(), "En Laser Oficina");
  EXPECT_EQ(w.LPagina->text(), QString::fromUtf8("Nº Páginas: 1"));
  EXPECT_EQ(w.Progreso->maximum(), 40);
  EXPECT_EQ(w.Progreso->value(), 0);
  // A printer picture, not an empty corner.
  const QImage picture = w.ImageLpt->pixmap().toImage();
  ASSERT_EQ(picture.size(), QSize(32, 32));
  int painted = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) painted += qAlpha(picture.pixel(x, y)) > 0;
  EXPECT_GT(painted, 32 * 32 / 3);

  // Step adds one and Advance adds its count, so 1 + 9 brings the gauge to 10; Page sets the sheet
  // shown rather than adding to it.
  PrintProgressStep();
  PrintProgressAdvance(9);
  PrintProgressPage(3);
  EXPECT_EQ(w.Progreso->value(), 10);
  EXPECT_EQ(w.LPagina->text(), QString::fromUtf8("Nº Páginas: 3"));
  PrintProgressClose();
  EXPECT_EQ(progress.window(), nullptr);
}

TEST_F(TfLptpTest, CancelIsReportedOnceWhetherClickedOrEscaped) {
  for (const bool escape : {false, true}) {
    TfLptp& w = Open();
    EXPECT_FALSE(PrintProgressCancelRequested());
    if (escape)
      PressEscape(w);
    else
      w.botonCancelar->click();
    // The first cancel, by either route, changes the label to red and disables the button.
    EXPECT_EQ(w.LabelImprimiendo->text(), "Cancelando ...");
    EXPECT_EQ(w.LabelImprimiendo->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_FALSE(w.botonCancelar->isEnabled());
    PressEscape(w);  // the button is disabled: nothing more
    // Reading the request clears it: true once, then false until the next cancel.
    EXPECT_TRUE(PrintProgressCancelRequested()) << escape;
    EXPECT_FALSE(PrintProgressCancelRequested()) << escape;
    PrintProgressClose();
  }
  // With no window open there is nothing to cancel, so the request reads false.
  EXPECT_FALSE(PrintProgressCancelRequested());  // no window
}

// Cancel pressed in the window while a job prints to a PDF file.
class ClickingServices : public RecordingServices {
public:
  // Pumps Qt events first, then clicks Cancel once the gauge has reached clickAt. Checking that
  // the button is enabled makes the click happen only once, because the first click disables it.
  void processMessages() override {
    RecordingServices::processMessages();
    QCoreApplication::processEvents();
    TfLptp* w = progress ? progress->window() : nullptr;
    if (w && w->Progreso->value() >= clickAt && w->botonCancelar->isEnabled()) w->botonCancelar->click();
  }
  QtPrintProgress* progress = nullptr;
  int clickAt = 0;
};

TEST_F(TfLptpTest, CancelInTheWindowStopsTheJobWithoutAMessage) {
  ScratchFolder folder;
  WorkFile work;
  ASSERT_TRUE(work.Create("ventas.trf", folder.dir()));
  // Long enough for the message pump's time budget to come round.
  for (int page = 1; page <= 5000; ++page) work.Write(page, Cell("Linea", 10, 1));
  work.Flush();
  QtPrinterDevice printer;
  // The file already holds "anterior" so the test can see that a cancelled job leaves it
  // untouched.
  const std::string pdf = folder.write("ventas.pdf", "anterior");
  printer.printToPdf(pdf);
  ClickingServices services;
  services.progress = &progress;
  // With 1, Cancel is clicked at the first pump after the gauge has moved.
  services.clickAt = 1;
  ShowOutcome(PrintReport(work, printer, PrintSettings{FontSpec{"Arial", 10, kPlain, kBlack}, kBlack, 10, 10, "Ventas"},
              1, 50, 1, false));

  // A count above zero shows the pump really ran during the job, so the cancel came from inside
  // the print loop.
  EXPECT_GT(services.pumps, 0);
  // A cancel is not a failure: ShowOutcome shows no error for it.
  EXPECT_TRUE(services.errors.empty());
  EXPECT_EQ(progress.window(), nullptr);
  EXPECT_FALSE(printer.printing());
  // The file chosen keeps what it had, and no private job file is left.
  EXPECT_EQ(ScratchFolder::read(pdf), "anterior");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.dir()), {}), 2) << "work file and PDF";
}

}  // namespace
}  // namespace tolv::testing
