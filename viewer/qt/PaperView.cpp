#include "viewer/qt/PaperView.h"

#include <QPaintEvent>
#include <QPainter>

#include "viewer/qt/PageImage.h"

namespace tolv {

PaperView::PaperView(const PageImage& page, QWidget* parent) : QWidget(parent), page_(page) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaperView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::white);
  painter.drawImage(QPoint(0, 0), page_.image());
  QColor mark = palette().color(QPalette::Highlight);
  mark.setAlpha(90);
  for (const QRect& cell : marked_) painter.fillRect(cell, mark);
}

void PaperView::SetMarked(std::vector<QRect> cells) {
  marked_ = std::move(cells);
  update();
}

}  // namespace tolv
