/*
 * Draws a margin ruler's caption in a font sized to fit. The constructor picks the largest pixel
 * size whose line height fits inside the frame, and captionFont shrinks it further while the
 * caption is longer than the ruler. paintEvent draws the raised frame, then the caption, turned a
 * quarter counter-clockwise on a vertical ruler.
 */
#include "viewer/qt/RulerLabel.h"

#include <QPainter>

namespace tolv {

namespace {

constexpr int kFrameWidth = 1;
constexpr int kSmallestPixels = 6;

}  // namespace

RulerLabel::RulerLabel(Qt::Orientation orientation, int thickness, QWidget* parent)
    : QLabel(parent), orientation_(orientation) {
  setAlignment(Qt::AlignCenter);
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setLineWidth(kFrameWidth);
  setMinimumSize(1, 1);
  // The largest font whose line fits inside the frame.
  QFont small = font();
  // With a thickness of 16, 14 pixels remain: sizes are tried from 14 down, and the first whose
  // height is at most 14 stays. If none fits, the font ends at kSmallestPixels.
  const int room = thickness - 2 * kFrameWidth;
  for (int pixels = room; pixels >= kSmallestPixels; --pixels) {
    small.setPixelSize(pixels);
    if (QFontMetrics(small).height() <= room) break;
  }
  setFont(small);
}

QFont RulerLabel::captionFont() const {
  // Smaller still when a short ruler cannot hold the caption.
  const QRect inside = contentsRect();
  const int along = orientation_ == Qt::Horizontal ? inside.width() : inside.height();
  QFont fitted = font();
  // The smallest size this loop sets is one above kSmallestPixels. A font already at or below that
  // size is kept as it is.
  for (int pixels = fitted.pixelSize(); pixels > kSmallestPixels; --pixels) {
    fitted.setPixelSize(pixels);
    if (QFontMetrics(fitted).horizontalAdvance(text()) <= along) break;
  }
  return fitted;
}

QSize RulerLabel::captionSize() const {
  const QFontMetrics metrics(captionFont());
  return {metrics.horizontalAdvance(text()), metrics.height()};
}

void RulerLabel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setFont(captionFont());
  painter.setPen(palette().color(foregroundRole()));
  const QRect inside = contentsRect();
  if (orientation_ == Qt::Horizontal) {
    painter.drawText(inside, Qt::AlignCenter, text());
    return;
  }
  painter.translate(inside.center());
  painter.rotate(-90);
  // After the turn, width and height swap: the text box is as long as the content rectangle is
  // high, and it is centred on the origin.
  const QRect turned(-inside.height() / 2, -inside.width() / 2, inside.height(), inside.width());
  painter.drawText(turned, Qt::AlignCenter, text());
}

}  // namespace tolv
