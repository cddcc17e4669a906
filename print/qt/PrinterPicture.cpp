/*
 * Gives the progress window its printer picture: the desktop theme's "printer" icon when the theme
 * has one, otherwise one painted here on a transparent square. The drawing is laid out on a
 * 32-by-32 grid and scaled to the requested size.
 */
#include "print/qt/PrinterPicture.h"

#include <QIcon>
#include <QPainter>

namespace tolv {

namespace {

// Paper going in at the top, the body, the printed sheet coming out, a light.
QPixmap DrawnPrinter(int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // For example, a size of 64 gives a factor of 2, so the grid fills the whole pixmap.
  p.scale(size / 32.0, size / 32.0);
  const QPen outline(QColor(0x44, 0x44, 0x55), 1.2);
  p.setPen(outline);
  p.setBrush(Qt::white);
  // The .5 offsets put the one-unit outlines on pixel centres, keeping edges sharp at size 32.
  p.drawRect(QRectF(8.5, 2.5, 15, 11));
  p.setBrush(QColor(0x8a, 0x93, 0xa0));
  p.drawRoundedRect(QRectF(2.5, 11.5, 27, 12), 2, 2);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(8.5, 19.5, 15, 10));
  p.setPen(QPen(QColor(0x99, 0x99, 0xaa), 1));
  for (const double y : {22.5, 25.0, 27.5}) p.drawLine(QPointF(11, y), QPointF(21, y));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x44, 0xcc, 0x44));
  p.drawEllipse(QPointF(25.5, 15.5), 1.3, 1.3);
  return picture;
}

}  // namespace

QPixmap PrinterPicture(int size) {
  const QIcon themed = QIcon::fromTheme(QStringLiteral("printer"));
  if (!themed.isNull()) return themed.pixmap(size, size);
  return DrawnPrinter(size);
}

}  // namespace tolv
