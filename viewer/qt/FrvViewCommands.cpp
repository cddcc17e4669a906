// Tfrv: the sheet, the page controls and the viewing commands.
#include <QComboBox>
#include <QFile>
#include <QFontDialog>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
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

void Tfrv::PageShown() {
  // A new picture is blank: the page is drawn on it again.
  if (ApplySheetSizes()) ShowOutcome(document_.ShowPage(document_.CurrentPage()));
  ScrollBox->verticalScrollBar()->setValue(0);
  Papel->update();
  UpdatePageControls();
}

void Tfrv::LoadReport(const std::string& path) {
  // Anything but a regular file is refused before the document changes; a
  // missing one loads nothing and the document says so.
  if (const auto refusal = RefuseInputFile(path); refusal && !refusal->missing) {
    ShowErrorDlg(refusal->message, refusal->reason);
    return;
  }
  Outcome outcome = Done();
  {
    const QScopedValueRollback loading(loading_, true);
    outcome = document_.LoadReport(path);
  }
  // What was laid out shows behind the message.
  Loaded();
  ShowOutcome(outcome);
  heldDocument_->retry();
}

void Tfrv::Loaded() {
  // The pages now match the current settings.
  layoutStale_ = false;
  PageShown();
  if (windowTitle().isEmpty())
    setWindowTitle(FromLocalPath(FileNameOf(document_.SourceName())));
}

void Tfrv::UpdatePageControls() {
  UpdateCommandButtons();
  UpdateStatusBar();
}

void Tfrv::UpdateStatusBar() {
  const PageControls controls = document_.Controls();
  for (std::size_t i = 0; i < StatusPanels.size(); ++i)
    StatusPanels[i]->setText(FromWin1252(controls.statusPanels[i]));
}

void Tfrv::TbArchivoClick() {
  PmArchivo->popup(TbArchivo->mapToGlobal(QPoint(0, TbArchivo->height())));
}

void Tfrv::imFuenteClick() {
  const FontSpec current = document_.Geometry().documentFont();
  if (!Allowed(Command::Font)) return;
  const std::optional<FontSpec> chosen = ChooseFont(current);
  if (!chosen || *chosen == current) return;
  // The style is not taken: the page keeps the one it has.
  FontSpec documentFont = current;
  documentFont.name = chosen->name;
  documentFont.colour = chosen->colour;
  FontSpec pageFont = page_.font();
  pageFont.name = chosen->name;
  pageFont.colour = chosen->colour;
  if (chosen->size == current.size) {
    document_.Geometry().setDocumentFont(documentFont);
    page_.setFont(pageFont);
    CbZoomChange();
    return;
  }
  // Another size changes the page capacity.
  documentFont.size = chosen->size;
  pageFont.size = chosen->size;
  document_.Geometry().setDocumentFont(documentFont);
  page_.setFont(pageFont);
  imRepaginarClick();
}

void Tfrv::imColorClick() {
  if (!Allowed(Command::Colour)) return;
  const std::optional<Colour> chosen = ChooseColour(page_.penColour());
  if (!chosen) return;
  page_.setPenColour(*chosen);
  CbZoomChange();
}

void Tfrv::imZoomClick(int tag) {
  if (!Allowed(Command::Zoom)) return;
  CbZoom->setCurrentIndex(tag);
  CbZoomChange();
}

void Tfrv::CbZoomChange() {
  if (!Allowed(Command::Zoom)) return;
  ShowOutcome(document_.SetZoom(CbZoom->currentIndex()));
  PageShown();
  ScrollBox->setFocus();
}

void Tfrv::imRepaginarClick() {
  if (!Allowed(Command::Repaginate)) return;
  const Outcome outcome = document_.Repaginate(CbZoom->currentIndex());
  Loaded();
  ShowOutcome(outcome);
}

void Tfrv::imPpageClick() {
  if (!Allowed(Command::FirstPage)) return;
  ShowOutcome(document_.FirstPage());
  PageShown();
}

void Tfrv::imRePagClick() {
  if (!Allowed(Command::PreviousPage)) return;
  ShowOutcome(document_.PreviousPage());
  PageShown();
}

void Tfrv::imAvPagClick() {
  if (!Allowed(Command::NextPage)) return;
  ShowOutcome(document_.NextPage());
  PageShown();
}

void Tfrv::imLpageClick() {
  if (!Allowed(Command::LastPage)) return;
  ShowOutcome(document_.LastPage());
  PageShown();
}

void Tfrv::IraPgina1Click() {
  if (!Allowed(Command::GoToPage)) return;
  const std::optional<int> page = AskPageNumber(document_.CurrentPage(), document_.PageCount());
  if (!page) return;
  ShowOutcome(document_.ShowPage(*page));
  PageShown();
}

void Tfrv::SMhMoved() {
  // Held like the other layout settings while a job runs: the ruler goes back.
  if (!Allowed(Command::Margins)) {
    ApplySheetSizes();
    return;
  }
  document_.Geometry().SetLeftMarginWidth(SMh->sizes().value(0));
  PageShown();
}

void Tfrv::SMvMoved() {
  if (!Allowed(Command::Margins)) {
    ApplySheetSizes();
    return;
  }
  // The page capacity no longer matches the laid-out pages.
  const bool stale = document_.Geometry().SetTopMarginHeight(SMv->sizes().value(0), true);
  if (stale) layoutStale_ = true;
  PageShown();
}

bool Tfrv::FormKeyDown(QKeyEvent* event, QObject* receiver) {
  switch (event->key()) {
    case Qt::Key_PageUp:
      imRePagClick();
      return true;
    case Qt::Key_PageDown:
      imAvPagClick();
      return true;
    case Qt::Key_Home:
    case Qt::Key_End:
      // The zoom box keeps its own Home and End.
      if (event->modifiers() != Qt::NoModifier || qobject_cast<QComboBox*>(receiver)) return false;
      if (event->key() == Qt::Key_Home)
        imPpageClick();
      else
        imLpageClick();
      return true;
    default:
      return false;
  }
}

bool Tfrv::WheelTurnsPage(int delta) {
  QScrollBar* bar = ScrollBox->verticalScrollBar();
  if (delta < 0 && bar->value() == bar->maximum() && StateNow(Command::NextPage).enabled) {
    imAvPagClick();
    return true;
  }
  if (delta > 0 && bar->value() == bar->minimum() && StateNow(Command::PreviousPage).enabled) {
    imRePagClick();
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
  }
  return QMainWindow::eventFilter(watched, event);
}

void Tfrv::Ayuda1Click() {
  if (Allowed(Command::Help)) ShellOpen(Settings().helpFile);
}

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
