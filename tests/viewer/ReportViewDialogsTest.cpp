// The window's own dialogs as the user meets them: the font dialog, the save
// dialog's filters, the printer set-up, and documents handed over while any
// of them is open.
#include <QAbstractEventDispatcher>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>

#include "common/qt/fIntroData.h"
#include "qt/CountingQtServices.h"
#include "viewer/PdfPrinter.h"
#include "viewer/RealDialogViewer.h"
#include "viewer/ViewerFixture.h"
#include "viewer/qt/PrinterSetupDialog.h"

namespace tolv::testing {
namespace {

class DialogsTest : public ViewerTest {
protected:
  // Replaces the fixture's viewer with a RealDialogViewer, so each command opens its actual Qt
  // dialog, which WhenModal then answers. The returned reference stays valid only until `viewer`
  // is reset again, which happens on the next OpenReal call in the looping tests.
  RealDialogViewer& OpenReal(const std::string& document,
                             std::unique_ptr<PrinterJobDevice> printer = nullptr) {
    // The raw pointer is kept as the derived type for InitViewer; `viewer.reset` takes ownership
    // and destroys any viewer opened before.
    auto* real = new RealDialogViewer(std::move(printer));
    viewer.reset(real);
    real->InitViewer(true, SettingsFile(), "", document);
    return *real;
  }
};

TEST_F(DialogsTest, TheFontDialogOpensOnTheDocumentFontAndOkWithoutAChangeChangesNothing) {
  OpenReal(LongReport("largo.trf", 200));
  const FontSpec before = viewer->Document().Geometry().documentFont();
  ASSERT_EQ(before.name, "Arial");
  const std::int32_t pages = viewer->Document().PageCount();
  QFont shown;
  // The answer is set up before the command because the command does not return until its modal
  // dialog closes; the dialog is accepted untouched.
  WhenModal<QDialog>([&](QDialog& d) {
    auto* fonts = qobject_cast<QFontDialog*>(&d);
    ASSERT_NE(fonts, nullptr);
    shown = fonts->currentFont();
    d.accept();
  });
  viewer->Trigger(viewer->imFuente);
  // The family the canvas draws for Arial, at the document's size.
  EXPECT_EQ(shown.family(), QFontInfo(QFont("Arial")).family());
  // 10 is the document's own size, so the dialog shows the face and size the document already has.
  EXPECT_EQ(shown.pointSize(), 10);
  EXPECT_EQ(viewer->Document().Geometry().documentFont(), before);
  EXPECT_EQ(viewer->Document().PageCount(), pages);
  // The repaginate button stays off: an unchanged OK leaves nothing to lay out again.
  EXPECT_FALSE(viewer->tbPaginar->isEnabled());

  // Nor is another face saved for the next start.
  viewer->SaveViewerSettings(SettingsFile());
  // Reopening with no document reads back the settings file just written, so any face the dialog
  // had slipped in would show here.
  Open("");
  EXPECT_EQ(viewer->Document().Geometry().documentFont(), before);
}

TEST_F(DialogsTest, ChangingOnlyTheSizeKeepsTheFamilyAndRepaginates) {
  OpenReal(LongReport("largo.trf", 200));
  const std::int32_t pages = viewer->Document().PageCount();
  // The family comes from the dialog's current font, so only the size moves, from 10 to 16.
  WhenModal<QDialog>([](QDialog& d) {
    auto* fonts = qobject_cast<QFontDialog*>(&d);
    ASSERT_NE(fonts, nullptr);
    QFont bigger = fonts->currentFont();
    bigger.setPointSize(16);
    fonts->setCurrentFont(bigger);
    d.accept();
  });
  viewer->Trigger(viewer->imFuente);
  EXPECT_EQ(viewer->Document().Geometry().documentFont().name, "Arial");
  EXPECT_EQ(viewer->Document().Geometry().documentFont().size, 16);
  // Taller lines mean fewer per page, so the same 200 lines need more pages.
  EXPECT_GT(viewer->Document().PageCount(), pages);
}

TEST_F(DialogsTest, SavingWithAFilterAndNoExtensionTakesTheFiltersExtension) {
  OpenReal(Sample("ventas.trf"));
  const QString folder = QString::fromStdString(scratch.dir());
  WhenModal<QDialog>([&](QDialog& dialog) {
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    ASSERT_NE(files, nullptr);
    QDialog& d = dialog;
    // fileTypeCombo and fileNameEdit are the object names Qt gives the children of its own,
    // non-native file dialog; finding them fails on a native one.
    auto* types = d.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    const int text = types->findText("Archivo de Texto (*.txt)");
    ASSERT_GE(text, 0);
    // setCurrentIndex emits only currentIndexChanged, never activated or textActivated, so the
    // signals a user's pick raises are emitted by hand.
    types->setCurrentIndex(text);
    emit types->activated(text);  // as a click on the list does
    emit types->textActivated(types->itemText(text));
    files->setDirectory(folder);
    d.findChild<QLineEdit*>("fileNameEdit")->setText("ventas-a");
    d.accept();
  });
  viewer->Trigger(viewer->imGuardar);
  // The extension comes from the chosen filter: neither the document's .trf nor the bare typed
  // name is written.
  EXPECT_TRUE(std::filesystem::exists(scratch.path("ventas-a.txt")));
  EXPECT_FALSE(std::filesystem::exists(scratch.path("ventas-a.trf")));
  EXPECT_FALSE(std::filesystem::exists(scratch.path("ventas-a")));
  EXPECT_TRUE(services.messages.empty());
}

TEST_F(DialogsTest, ADocumentHandedOverWhileADialogIsOpenWaitsForIt) {
  // `dialog` names the round in the trace; `command` opens the dialog; `pageAfter` is the page of
  // the first document once the dialog is answered.
  struct Case {
    const char* dialog;
    std::function<void(Tfrv&)> command;
    // Answers the dialog; it works on the document it was opened for.
    std::function<void(QDialog&)> answer;
    std::int32_t pageAfter;
  };
  // Going to page 3 shows that the answer reached the first document. Accepting the font unchanged
  // and cancelling the save both leave it on page 1.
  const Case cases[] = {
      {"go to", [](Tfrv& v) { v.Trigger(v.IraPgina1); },
       [](QDialog& d) {
         d.findChild<QLineEdit*>("editData")->setText("3");
         d.findChild<QPushButton*>("btnSeguir")->click();
       },
       3},
      {"font", [](Tfrv& v) { v.Trigger(v.imFuente); }, [](QDialog& d) { d.accept(); }, 1},
      {"save as", [](Tfrv& v) { v.Trigger(v.imGuardar); }, [](QDialog& d) { d.reject(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    // 300 lines make the report long enough for page 3 to exist.
    const std::string first = LongReport("largo.trf", 300);
    const std::string second = Sample("ventas.trf");
    OpenReal(first);
    bool heldWhileOpen = false;
    WhenModal<QDialog>([&](QDialog& d) {
      viewer->OpenDocument(QString::fromStdString(second));
      // Checked inside the dialog: the handover must not replace the document the dialog was
      // opened for.
      heldWhileOpen = viewer->Document().SourceName() == first;
      c.answer(d);
    });
    c.command(*viewer);
    EXPECT_TRUE(heldWhileOpen);
    EXPECT_EQ(viewer->Document().SourceName(), first);
    EXPECT_EQ(viewer->Document().CurrentPage(), c.pageAfter);
    // The second document comes only later, once the event loop runs after the dialog closes;
    // IdleUntil waits for it.
    EXPECT_TRUE(IdleUntil([&] { return viewer->Document().SourceName() == second; }));
    EXPECT_EQ(viewer->windowTitle(), "ventas.trf");
  }
}

TEST_F(DialogsTest, ThePrinterSetUpChoosesPaperAndOrientationAndPrintsNothing) {
  const std::string pdf = scratch.path("salida.pdf");
  for (const bool confirmed : {false, true}) {
    SCOPED_TRACE(confirmed ? "OK" : "Cancel");
    // The PdfPrinter writes to `pdf` only if something is printed, so the file's absence at the
    // end proves nothing was.
    OpenReal(LongReport("largo.trf", 300), std::make_unique<PdfPrinter>(pdf));
    const std::int32_t pages = viewer->Document().PageCount();
    // Portrait A4 is 297 mm high.
    ASSERT_EQ(viewer->Document().Geometry().paperHeightMm(), 297);
    QStringList printers, buttons;
    QString paper;
    WhenModal<PrinterSetupDialog>([&](PrinterSetupDialog& d) {
      for (int i = 0; i < d.CbImpresora->count(); ++i) printers << d.CbImpresora->itemText(i);
      paper = d.CbPapel->currentText();
      for (QAbstractButton* b : d.Botones->buttons()) buttons << b->text();
      // Landscape is picked in both rounds; only the OK round accepts, so the Cancel round shows
      // that the pick is dropped.
      d.RbHorizontal->setChecked(true);
      if (confirmed) d.accept();
    });
    viewer->Trigger(viewer->imSelLpt);
    // The printer list holds only the PdfPrinter passed to OpenReal.
    EXPECT_EQ(printers, QStringList{"PDF de prueba"});
    EXPECT_EQ(paper, QPageSize(QPageSize::A4).name());
    EXPECT_EQ(buttons.size(), 2);  // OK and Cancel, no Print
    // Landscape A4 is 210 mm high: laid out again at once, without a question.
    EXPECT_EQ(viewer->Document().Geometry().paperHeightMm(), confirmed ? 210 : 297);
    if (confirmed)
      EXPECT_GT(viewer->Document().PageCount(), pages);  // fewer lines a page
    else
      EXPECT_EQ(viewer->Document().PageCount(), pages);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
}

}  // namespace
}  // namespace tolv::testing
