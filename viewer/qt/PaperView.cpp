/*
 * Paints the page image at the top-left of a white widget, then overlays translucent rectangles in
 * order: the other marks, the current mark, and the marked cells, so later layers lie on top.
 * SetMarks and SetMarked replace their lists and schedule a repaint.
 */
#include "viewer/qt/PaperView.h"

#include <QPaintEvent>
#include <QPainter>
#include <utility>

#include "viewer/qt/PageImage.h"

namespace tolv {

namespace {

// Translucent, so the text under a mark stays readable.
const QColor kCurrentMark(255, 150, 0, 110);
const QColor kOtherMark(255, 220, 0, 70);

}  // namespace

PaperView::PaperView(const PageImage& page, QWidget* parent) : QWidget(parent), page_(page) {
  // Opaque painting is acceptable because paintEvent fills its whole area with white before
  // drawing anything.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaperView::SetMarks(QRect current, std::vector<QRect> others) {
  current_ = current;
  others_ = std::move(others);
  update();
}

void PaperView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::white);
  painter.drawImage(QPoint(0, 0), page_.image());
  for (const QRect& mark : others_) painter.fillRect(mark, kOtherMark);
  if (!current_.isEmpty()) painter.fillRect(current_, kCurrentMark);
  // Marked cells use the palette's highlight colour at alpha 90, so the text beneath them stays
  // visible.
  QColor mark = palette().color(QPalette::Highlight);
  mark.setAlpha(90);
  for (const QRect& cell : marked_) painter.fillRect(cell, mark);
}

void PaperView::SetMarked(std::vector<QRect> cells) {
  marked_ = std::move(cells);
  update();
}

}  // namespace tolv
