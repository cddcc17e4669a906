/*
 * Draws a QLabel's caption twice for a 3D look when a caption style is set, and leaves all other
 * painting to QLabel; setting the same style again does not repaint.
 */
#include "common/qt/ExLabel.h"

#include <QPainter>
#include <QStyle>

namespace tolv {

TExLabel::TExLabel(QWidget* parent) : QLabel(parent) {}

void TExLabel::setCaption3D(TExLabelCaptionStyle style) {
  if (caption3D_ == style) return;
  caption3D_ = style;
  update();
}

void TExLabel::paintEvent(QPaintEvent* event) {
  // The plain style, a disabled label and an empty text all use QLabel's own drawing, so the
  // effect shows only on enabled text.
  if (caption3D_ == TExLabelCaptionStyle::CsNone || !isEnabled() || text().isEmpty()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const int flags = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
  // Lowered puts the highlight copy one pixel down and right of the text; raised puts it one pixel
  // up and left.
  const int shift = caption3D_ == TExLabelCaptionStyle::CsLowered ? 1 : -1;
  painter.setPen(palette().color(QPalette::Light));
  painter.drawText(area.translated(shift, shift), flags, text());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(area, flags, text());
}

}  // namespace tolv
