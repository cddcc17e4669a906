// Tfrv: the sheet, the page controls and the viewing commands.
#include <QComboBox>
#include <QFile>
#include <QFontDialog>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "common/Outcome.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "common/qt/DialogLook.h"
#include "common/qt/fIntroData.h"
#include "platform/InputFile.h"
#include "platform/ShellOpen.h"
#include "common/qt/Win1252Text.h"
#include "platform/qt/LocalPath.h"
#include "print/PrintGuard.h"
#include "viewer/qt/FontChoice.h"
#include "viewer/qt/HeldDocument.h"
#include "viewer/qt/PaperView.h"
#include "viewer/qt/fReportView.h"
#include "viewer/settings/AppSettings.h"

namespace tolv {

namespace {

// Font sizes the font dialog offers, in points.
constexpr int kLargestFontSize = 24;

// A splitter's first pane gets `first` pixels and the second the rest.
void SetFirstPane(QSplitter& splitter, int first, int length) {
  const int total = std::max(length - splitter.handleWidth(), first + 1);
  splitter.setSizes({first, total - first});
}

}  // namespace

bool Tfrv::ApplySheetSizes() {
  const PageGeometry& geometry = document_.Geometry();
  const SheetSizes& s = geometry.sheet();
  const int width = std::max(s.sheetWidth, 1);
  const int height = std::max(s.sheetHeight, 1);
  const int middle = std::max(height - s.topStripHeight - s.bottomMarginHeight, 0);
  PanelFondo->resize(width, height);
  MargenSuperior->setGeometry(0, 0, width, s.topStripHeight);
  MargenInferior->setGeometry(0, height - s.bottomMarginHeight, width, s.bottomMarginHeight);
  MargenIzquierdo->setGeometry(0, s.topStripHeight, s.leftStripWidth, middle);
  PFondoImagen->setGeometry(s.leftStripWidth, s.topStripHeight,
                            std::max(width - s.leftStripWidth, 0), middle);
  Papel->setGeometry(0, 0, PFondoImagen->width(), middle);

  PMargenIzquierdo->setText(FromWin1252(s.leftMarginText));
  SetFirstPane(*SMh, std::max(s.leftMarginWidth, 1), SMh->width());
  PMargenSuperior->setText(FromWin1252(s.topMarginText));
  SetFirstPane(*SMv, std::max(s.topMarginHeight, 1), SMv->height());
  ScrollBox->verticalScrollBar()->setSingleStep(std::max(geometry.lineHeight(), 1));
  return page_.Resize(geometry.pageImageWidth(), geometry.pageImageHeight());
}

void Tfrv::ShowDocumentChange() {
  const DocumentChange change = document_.TakeChange();
  if (change == DocumentChange::None) return;
  if (change == DocumentChange::PageCount) {
    // A running layout tells of every page; the status bar follows a few times a second.
    constexpr qint64 kCountEveryMs = 100;
    if (document_.LayoutRunning() && countShown_.isValid() && countShown_.elapsed() < kCountEveryMs)
      return;
    countShown_.start();
    UpdatePageControls();
    // The layout has ended: a search made before it finds its matches again.
    if (!document_.LayoutRunning()) ShowMatches();
    return;
  }
  ClearSelection();
  // The pages now match the current settings.
  if (change == DocumentChange::Pages) layoutStale_ = false;
  // A new picture is blank: the page is drawn on it again, and shown here.
  if (ApplySheetSizes()) {
    ShowOutcome(document_.ShowPage(document_.CurrentPage()));
    document_.TakeChange();
  }
  CbZoom->setCurrentIndex(document_.ZoomItem());
  ScrollBox->verticalScrollBar()->setValue(0);
  Papel->update();
  UpdatePageControls();
  if (change == DocumentChange::Pages && windowTitle().isEmpty())
    setWindowTitle(FromLocalPath(FileNameOf(document_.SourceName())));
  ShowMatches();
  if (change == DocumentChange::Pages && document_.LayoutRunning()) emit firstPageShown();
}

void Tfrv::LoadReport(const std::string& path) {
  // Anything but a regular file is refused before the document changes; a
  // missing one loads nothing and the document says so.
  if (const auto refusal = RefuseInputFile(path); refusal && !refusal->missing) {
    ShowErrorDlg(refusal->message, refusal->reason);
    return;
  }
  if (loading_ || document_.LayoutRunning()) {
    // Only the pages shown are the window's: the layout behind them stops, and
    // the new document loads once the running load has ended.
    CancelLayout();
    heldDocument_->hold(FromLocalPath(path));
    return;
  }
  // Matches in the document shown before hold nothing in this one.
  ForgetMatches();
  Outcome outcome = Done();
  {
    const QScopedValueRollback loading(loading_, true);
    outcome = document_.LoadReport(path);
  }
  // What was laid out shows behind the message.
  ShowDocumentChange();
  RememberOpened();
  WatchSource();
  ShowOutcome(outcome);
  heldDocument_->retry();
}

void Tfrv::CancelLayout() { document_.CancelLayout(); }

void Tfrv::UpdatePageControls() {
  UpdateCommandButtons();
  UpdateStatusBar();
}

void Tfrv::UpdateStatusBar() {
  const PageControls controls = document_.Controls();
  for (std::size_t i = 0; i < StatusPanels.size(); ++i)
    StatusPanels[i]->setText(FromWin1252(controls.statusPanels[i]));
  BtCancelarCarga->setVisible(document_.LayoutRunning());
}

void Tfrv::TbArchivoClick() {
  PmArchivo->popup(TbArchivo->mapToGlobal(QPoint(0, TbArchivo->height())));
}

void Tfrv::imFuenteClick() {
  const FontSpec current = document_.DocumentFont();
  const std::optional<FontSpec> chosen = ChooseFont(current);
  if (!chosen || *chosen == current) return;
  // Another size changes the page capacity.
  if (document_.TakeChosenFont(*chosen))
    Run(Command::Repaginate, [this] { imRepaginarClick(); });
  else
    imZoomClick(document_.ZoomItem());
}

void Tfrv::imColorClick() {
  const std::optional<Colour> chosen = ChooseColour(document_.LineColour());
  if (!chosen) return;
  document_.SetLineColour(*chosen);
  imZoomClick(document_.ZoomItem());
}

void Tfrv::imZoomClick(int tag) {
  ShowOutcome(document_.SetZoom(tag));
  ScrollBox->setFocus();
}

void Tfrv::CbZoomChange() {
  // The box shows the document's zoom until the user picks another item in it.
  Run(Command::Zoom, [this] { imZoomClick(CbZoom->currentIndex()); });
}

void Tfrv::imRepaginarClick() {
  const Outcome outcome = document_.Repaginate(document_.ZoomItem());
  // What was laid out shows behind the message.
  ShowDocumentChange();
  ShowOutcome(outcome);
  // A document asked for while the pages were laid out opens now.
  heldDocument_->retry();
}

void Tfrv::imPpageClick() { ShowOutcome(document_.FirstPage()); }

void Tfrv::imRePagClick() { ShowOutcome(document_.PreviousPage()); }

void Tfrv::imAvPagClick() { ShowOutcome(document_.NextPage()); }

void Tfrv::imLpageClick() { ShowOutcome(document_.LastPage()); }

void Tfrv::IraPgina1Click() {
  const std::optional<int> page = AskPageNumber(document_.CurrentPage(), document_.PageCount());
  if (!page) return;
  ShowOutcome(document_.ShowPage(*page));
}

void Tfrv::SMhMoved() {
  // Held like the other layout settings while a job runs: the ruler goes back.
  if (!Run(Command::Margins, [this] { document_.SetLeftMarginWidth(SMh->sizes().value(0)); }))
    ApplySheetSizes();
}

void Tfrv::SMvMoved() {
  const auto move = [this] {
    // The page capacity no longer matches the laid-out pages.
    if (document_.SetTopMarginHeight(SMv->sizes().value(0))) layoutStale_ = true;
  };
  if (!Run(Command::Margins, move)) ApplySheetSizes();
}

bool Tfrv::FormKeyDown(QKeyEvent* event, QObject* receiver) {
  switch (event->key()) {
    case Qt::Key_Escape:
      if (!document_.LayoutRunning()) return false;
      CancelLayout();
      return true;
    case Qt::Key_PageUp:
      Trigger(imRePag);
      return true;
    case Qt::Key_PageDown:
      Trigger(imAvPag);
      return true;
    case Qt::Key_Home:
    case Qt::Key_End:
      // The zoom box and the find text keep their own Home and End.
      if (event->modifiers() != Qt::NoModifier || qobject_cast<QComboBox*>(receiver) ||
          qobject_cast<QLineEdit*>(receiver))
        return false;
      Trigger(event->key() == Qt::Key_Home ? imPpage : imLpage);
      return true;
    default:
      return false;
  }
}

bool Tfrv::WheelTurnsPage(int delta) {
  QScrollBar* bar = ScrollBox->verticalScrollBar();
  if (delta < 0 && bar->value() == bar->maximum() && StateNow(Command::NextPage).enabled) {
    Trigger(imAvPag);
    return true;
  }
  if (delta > 0 && bar->value() == bar->minimum() && StateNow(Command::PreviousPage).enabled) {
    Trigger(imRePag);
    bar->setValue(bar->maximum());
    return true;
  }
  return false;
}

bool Tfrv::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == this)
      return FormKeyDown(static_cast<QKeyEvent*>(event), watched);
  } else if (event->type() == QEvent::Wheel && watched == ScrollBox->viewport()) {
    return WheelTurnsPage(static_cast<QWheelEvent*>(event)->angleDelta().y());
  } else if (watched == Papel) {
    return PaperMouse(event);
  } else if (event->type() == QEvent::WindowActivate && watched == this) {
    // A printer installed meanwhile shows when the user comes back.
    AskPrinters();
  }
  return QMainWindow::eventFilter(watched, event);
}

void Tfrv::Ayuda1Click() { ShellOpen(Settings().helpFile); }

void Tfrv::Salir1Click() { close(); }

std::optional<int> Tfrv::AskPageNumber(int current, int last) {
  std::int32_t page = current;
  if (last < 1 || !AskInteger(1, last, "Ir a ...", "P\xE1gina N\xFAmero: ", page)) return std::nullopt;
  return page;
}

std::optional<FontSpec> Tfrv::ChooseFont(const FontSpec& initial) {
  QFontDialog dialog(DialogFontFor(initial), this);
  dialog.setObjectName("FontDialog1");
  UseDialogFrame(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return ChosenFont(initial, dialog.selectedFont(), kLargestFontSize);
}

std::optional<Colour> Tfrv::ChooseColour(Colour initial) {
  QColorDialog dialog(FromColourRef(static_cast<std::int32_t>(initial)), this);
  dialog.setObjectName("ColorDg");
  UseDialogFrame(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QColor c = dialog.selectedColor();
  return Rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
             static_cast<std::uint8_t>(c.blue()));
}

}  // namespace tolv
