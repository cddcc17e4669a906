// Tfrv: copying the page's text, and the cells selected on it by dragging.
#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <system_error>

#include "common/Services.h"
#include "common/SystemError.h"
#include "common/TextFit.h"
#include "common/qt/Win1252Text.h"
#include "viewer/qt/PaperView.h"
#include "viewer/qt/fReportView.h"

namespace tolv {

namespace {

// A Rect's right and bottom edges lie outside the cell, while a QRect built from two corners
// includes both, so one is taken off each: Rect{10, 20, 30, 40} becomes a QRect from (10, 20) to
// (29, 39), 20 wide and 20 high.
QRect ToQRect(const Rect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

}  // namespace

// Copies the dragged cells if any are selected; otherwise it copies the whole text of the page
// shown.
void Tfrv::imCopiarClick() {
  QString text;
  if (!selectedCells_.empty()) {
    // One row per line of the page, its cells between tabs, as a spreadsheet takes them.
    int top = selectedCells_.front().rect.top;
    for (const LocatedCell& cell : selectedCells_) {
      // A cell whose top equals the previous cell's top joins that line after a tab, and any other
      // top starts a new line. Cells topped 10, 10 and 22 holding a, b and c give "a\tb\nc\n".
      if (&cell != &selectedCells_.front()) text += cell.rect.top == top ? '\t' : '\n';
      top = cell.rect.top;
      text += FromWin1252(TrimEnds(cell.text, ' '));
    }
    text += '\n';
  } else {
    try {
      // If reading the page fails, an error dialog is shown and the clipboard keeps what it had.
      text = QString::fromStdString(document_.CurrentPageText());
    } catch (const std::system_error& e) {
      ShowErrorDlg("Error al copiar la p\xE1gina ...", SystemErrorText(e.code().value()));
      return;
    }
  }
  QGuiApplication::clipboard()->setText(text);
}

// Returns true when the event is used. A left press, taken only while copying is enabled, drops
// the old selection, locates the page's cells once and starts a drag; each later move or release
// reselects from the start point.
bool Tfrv::PaperMouse(QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease)
    return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint at = mouse->position().toPoint();
  if (type == QEvent::MouseButtonPress) {
    if (mouse->button() != Qt::LeftButton || !StateNow(Command::Copy).enabled) return false;
    ClearSelection();
    Outcome outcome = Done();
    pageCells_ = LocateCellTexts(document_.Work(), document_.Geometry(), page_,
                                 document_.CurrentPage(), document_.PageCount(), outcome);
    dragStart_ = at;
    return true;
  }
  if (!dragStart_) return false;
  // Normalized, so a drag up or to the left still gives a positive area.
  SelectCells(QRect(*dragStart_, at).normalized());
  if (type == QEvent::MouseButtonRelease) dragStart_.reset();
  return true;
}

void Tfrv::SelectCells(const QRect& area) {
  selectedCells_.clear();
  std::vector<QRect> marked;
  for (const LocatedCell& cell : pageCells_) {
    const QRect rect = ToQRect(cell.rect);
    // A cell that only partly overlaps the dragged area is still selected.
    if (!rect.intersects(area)) continue;
    selectedCells_.push_back(cell);
    marked.push_back(rect);
  }
  Papel->SetMarked(std::move(marked));
}

void Tfrv::ClearSelection() {
  selectedCells_.clear();
  pageCells_.clear();
  dragStart_.reset();
  Papel->SetMarked({});
}

}  // namespace tolv
