// The print commands: when they are offered, the quick print, the print
// dialog's range, the printer set-up, and the commands held back while a job
// reads the work file.
#include <QPageSize>
#include <QSplitter>
#include <filesystem>

#include "platform/qt/QtPrinterDevice.h"
#include "print/FakeJobPrinter.h"
#include "print/PrintGuard.h"
#include "printqt/PdfOutput.h"
#include "viewer/PdfPrinter.h"
#include "viewer/ViewerFixture.h"

namespace tolv::testing {
namespace {

class PrintCommandsTest : public ViewerTest {
protected:
  // Uses EXPECT_GE rather than ASSERT_GE, so a short report is reported but the caller still gets
  // the viewer.
  ScriptedViewer& OpenWithPdf(int lines) {
    Open(LongReport("largo.trf", lines), true, std::make_unique<PdfPrinter>(pdf));
    EXPECT_GE(viewer->Document().PageCount(), 3);
    return *viewer;
  }
  // A print counts as done once the PDF file exists.
  static bool Printed(const std::string& file) { return std::filesystem::exists(file); }

  std::string pdf = scratch.path("salida.pdf");
};

TEST_F(PrintCommandsTest, OfferedWithADocumentAndAPrinter) {
  struct Case {
    bool document, printer;
  };
  // All four cases. Printing needs both a document and a printer, set-up needs only a printer, and
  // the dialog toggle is always enabled and checked.
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(::testing::Message() << "document " << c.document << ", printer " << c.printer);
    Open(c.document ? Sample("ventas.trf") : std::string(), true,
         c.printer ? std::make_unique<FakeJobPrinter>() : nullptr);
    viewer->PmArchivoPopup();
    EXPECT_EQ(viewer->tbPrint->isEnabled(), c.document && c.printer);
    EXPECT_EQ(viewer->imPrint->isEnabled(), c.document && c.printer);
    EXPECT_EQ(viewer->imSelLpt->isEnabled(), c.printer);
    EXPECT_TRUE(viewer->imPrintDialog->isEnabled());
    EXPECT_TRUE(viewer->imPrintDialog->isChecked());
  }
}

TEST_F(PrintCommandsTest, WithoutADialogTheToolbarPrintsEveryPage) {
  OpenWithPdf(200);
  // Turns the dialog off; tbPrint's data then reads 1, and 0 again once the dialog is back on.
  viewer->Trigger(viewer->imPrintDialog);
  EXPECT_EQ(viewer->tbPrint->data().toInt(), 1);
  viewer->PmArchivoPopup();
  EXPECT_FALSE(viewer->imPrintDialog->isChecked());

  viewer->Trigger(viewer->tbPrint);
  EXPECT_TRUE(viewer->printDialogs.empty());
  // Without a dialog, every page of the document goes to the PDF.
  EXPECT_EQ(PdfPages(pdf), viewer->Document().PageCount());
  EXPECT_TRUE(services.errors.empty());

  // Back to asking: a cancelled dialog prints nothing.
  std::filesystem::remove(pdf);
  viewer->Trigger(viewer->imPrintDialog);
  EXPECT_EQ(viewer->tbPrint->data().toInt(), 0);
  viewer->PmArchivoPopup();
  EXPECT_TRUE(viewer->imPrintDialog->isChecked());
  // No printAnswer is scripted here. The dialog is recorded with the document's page count and
  // nothing is printed.
  viewer->Trigger(viewer->tbPrint);
  ASSERT_EQ(viewer->printDialogs.size(), 1u);
  EXPECT_EQ(viewer->printDialogs[0], viewer->Document().PageCount());
  EXPECT_FALSE(Printed(pdf));
}

TEST_F(PrintCommandsTest, ThePrintDialogsRangeChoosesTheSheets) {
  OpenWithPdf(200);
  // Fields as used here and below: range flag, first page, last page, copies and collate. The
  // range 2 to 3 gives two sheets.
  viewer->printAnswer = PrintDialogChoice{true, 2, 3, 1, false};
  viewer->Trigger(viewer->imPrint);
  EXPECT_EQ(PdfPages(pdf), 2);
  // The first sheet of the output must carry the report's "Linea" text.
  EXPECT_NE(PdfText(pdf, 1).find("Linea"), std::string::npos);
  EXPECT_TRUE(services.messages.empty()) << "same paper: no question";
}

TEST_F(PrintCommandsTest, OtherPaperAsksBeforeLayingTheReportOutAgain) {
  auto owned = std::make_unique<FakeJobPrinter>();
  FakeJobPrinter& printer = *owned;
  Open(Sample("ventas.trf"), true, std::move(owned));
  // A 279 mm paper differs from the layout's paper, so a confirmation is asked. Answer 1 picks the
  // second button, Cancelar, and no job starts.
  printer.paperHeight = 279;  // another paper than the layout's
  viewer->printAnswer = PrintDialogChoice{false, 0, 0, 1, false};
  services.answer = 1;  // "Cancelar"
  viewer->Trigger(viewer->imPrint);
  ASSERT_EQ(services.messages.size(), 1u);
  const auto& m = services.messages[0];
  EXPECT_EQ(m.kind, MessageKind::Confirm);
  EXPECT_EQ(m.title, "Distinto formato de impresi\xF3n ...");
  EXPECT_EQ(m.message,
            "El formato de impresi\xF3n en el dispositivo seleccionado es distinto al formato actual "
            "del informe.\r \rSi decide continuar, se repaginar\xE1 el informe y ser\xE1 enviado a la "
            "impresora seleccionada");
  EXPECT_EQ(m.caption1, "&Seguir");
  EXPECT_EQ(m.caption2, "Cancelar");
  EXPECT_TRUE(printer.jobs.empty());
}

TEST_F(PrintCommandsTest, TheDialogsCopiesDoNotStayOnThePrinter) {
  auto owned = std::make_unique<FakeJobPrinter>();
  FakeJobPrinter& printer = *owned;
  Open(Sample("ventas.trf"), true, std::move(owned));
  // Asks for three collated copies. The printer must see the call with (3, true) and end up with 1
  // copy and no collation.
  viewer->printAnswer = PrintDialogChoice{false, 0, 0, 3, true};
  viewer->Trigger(viewer->imPrint);
  ASSERT_EQ(printer.jobs.size(), 1u);
  ASSERT_FALSE(printer.copyCalls.empty());
  EXPECT_EQ(printer.copyCalls.front(), (std::pair{3, true}));
  EXPECT_EQ(printer.copies(), 1);
  EXPECT_FALSE(printer.collateCopies());
}

TEST_F(PrintCommandsTest, PrinterSetUpShowsThePrinterAndRepaginatesForOtherPaper) {
  auto owned = std::make_unique<FakeJobPrinter>();
  FakeJobPrinter& printer = *owned;
  // The status pane shows the first installed printer.
  printer.installed = {"Laser", "Grande"};
  Open(LongReport("largo.trf", 200), true, std::move(owned));
  const std::int32_t pages = viewer->Document().PageCount();
  EXPECT_EQ(viewer->Status(2), "Laser");

  // With no printerSetUp scripted, the set-up counts as cancelled and the printer stays.
  viewer->Trigger(viewer->imSelLpt);  // cancelled
  EXPECT_EQ(viewer->Status(2), "Laser");

  viewer->Trigger(viewer->imLpage);
  // Stands for the user's choice in the set-up dialog; the same paper keeps the current page.
  viewer->printerSetUp = [&printer] { printer.selectPrinter("Grande"); };
  viewer->Trigger(viewer->imSelLpt);
  EXPECT_EQ(viewer->Status(2), "Grande");
  EXPECT_EQ(viewer->Document().CurrentPage(), pages) << "same paper: not laid out again";

  // The taller paper makes the window lay the report out again without asking, back on page 1.
  viewer->printerSetUp = [&printer] { printer.paperHeight = 420; };
  viewer->Trigger(viewer->imSelLpt);
  EXPECT_EQ(viewer->Document().Geometry().paperHeightMm(), 420);
  EXPECT_EQ(viewer->Document().CurrentPage(), 1) << "laid out again for the taller paper";
  EXPECT_TRUE(services.messages.empty()) << "repaginated without a question";
}

TEST_F(PrintCommandsTest, WhileAJobRunsTheWorkFileStaysAsItIs) {
  OpenWithPdf(200);
  const std::string source = viewer->Document().SourceName();
  const std::int32_t pages = viewer->Document().PageCount();
  viewer->openAnswer = QString::fromStdString(Sample("ventas.trf"));
  viewer->fontAnswer = FontSpec{"Arial", 20, kPlain, kBlack};
  // Any call to printer set-up during the job fails the test.
  viewer->printerSetUp = [] { ADD_FAILURE() << "printer set-up during a job"; };
  const int leftMargin = viewer->Document().Geometry().leftMarginMm();
  const auto dragLeftMargin = [this] {
    // Sets the sizes and then calls SMhMoved, as a drag would.
    viewer->SMh->setSizes({viewer->SMh->sizes().value(0) + 40, 100});
    viewer->SMhMoved();
  };
  {
    // While this scope lives a print counts as in progress, and every command below must be
    // refused.
    const PrintInProgressScope printing;
    dragLeftMargin();
    EXPECT_EQ(viewer->Document().Geometry().leftMarginMm(), leftMargin);
    viewer->Trigger(viewer->imSelLpt);
    viewer->Trigger(viewer->imAbrir);
    viewer->OpenDocument(viewer->openAnswer);
    viewer->Trigger(viewer->imRepaginar);
    viewer->Trigger(viewer->imFuente);
    viewer->Trigger(viewer->tbPrint);
    EXPECT_FALSE(viewer->close());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->Document().SourceName(), source);
    EXPECT_EQ(viewer->Document().PageCount(), pages);
    EXPECT_TRUE(viewer->printDialogs.empty());
    // The refused commands leave seven messages, the last being the print-in-progress warning.
    ASSERT_EQ(services.messages.size(), 7u);
    EXPECT_EQ(services.messages.back().title, "Impresi\xF3n en curso ...");
    EXPECT_EQ(services.messages.back().kind, MessageKind::Warning);
  }
  // Nothing was printed, because tbPrint was refused.
  EXPECT_FALSE(Printed(pdf));
  // Once the scope ends, the same drag is applied and closing succeeds.
  dragLeftMargin();
  EXPECT_GT(viewer->Document().Geometry().leftMarginMm(), leftMargin);
  EXPECT_TRUE(viewer->close());
}

// Answers the first progress step of a load with another document handed over.
class HandOverDuringLoad : public RecordingServices {
public:
  // Cleared before it is called, so it runs on the first progress step only.
  std::function<void()> handOver;
  void progressAdvance(std::uint32_t n) override {
    RecordingServices::progressAdvance(n);
    if (handOver) std::exchange(handOver, nullptr)();
  }
};

TEST_F(PrintCommandsTest, ADocumentHandedOverDuringALoadOpensAfterIt) {
  Open("");
  const std::string first = LongReport("largo.trf", 400);
  const std::string second = Sample("ventas.trf");
  HandOverDuringLoad loading;
  loading.handOver = [&] {
    viewer->OpenDocument(QString::fromStdString(second));
    // A document handed over during a load must not be loaded at once; the source is still the
    // first one.
    EXPECT_EQ(viewer->Document().SourceName(), first) << "no load inside the load";
  };
  viewer->OpenDocument(QString::fromStdString(first));
  // A null handOver shows that progressAdvance was reached during the load.
  EXPECT_FALSE(loading.handOver) << "the load showed no progress";
  EXPECT_EQ(viewer->Document().SourceName(), second);
  EXPECT_EQ(viewer->windowTitle(), "ventas.trf");
}

TEST_F(PrintCommandsTest, ClosingTheWindowDuringALoadCancelsIt) {
  Open("");
  viewer->show();
  // 4000 lines make the load report progress, and the window closes at its first step.
  const std::string big = LongReport("largo.trf", 4000);
  HandOverDuringLoad loading;
  bool closed = false;
  loading.handOver = [&] { closed = viewer->close(); };
  viewer->OpenDocument(QString::fromStdString(big));
  EXPECT_TRUE(closed);
  EXPECT_FALSE(viewer->isVisible());
  EXPECT_TRUE(loading.cancelled);
  // The bound is 4000 / 30 = 133 pages; reaching it counts as the load having run to its end.
  EXPECT_LT(viewer->Document().PageCount(), 4000 / 30) << "the load ran to its end";
}

}  // namespace
}  // namespace tolv::testing
