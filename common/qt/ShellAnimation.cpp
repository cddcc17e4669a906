/*
 * Draws a looping animation in one of two styles. setClip picks the style and size from the clip
 * number, play starts an 80 ms timer that steps a 24-frame counter and repaints, and paintEvent
 * draws the current frame. Clip 0 paints nothing, and play ignores it.
 */
#include "common/qt/ShellAnimation.h"

#include <QPainter>

#include "common/ProgressLayout.h"

namespace tolv {

namespace {

constexpr int kFrameMs = 80;
constexpr int kFrames = 24;

}  // namespace

ShellAnimation::ShellAnimation(QWidget* parent) : QWidget(parent) {
  frames_.setInterval(kFrameMs);
  connect(&frames_, &QTimer::timeout, this, [this] {
    // Wraps from 23 back to 0, so a full loop takes 24 × 80 = 1920 ms.
    frame_ = (frame_ + 1) % kFrames;
    update();
  });
}

void ShellAnimation::setClip(std::uint8_t clip) {
  clip_ = clip;
  // Restarting at frame 0 makes a newly chosen clip begin from its first picture.
  frame_ = 0;
  if (clip != 0) {
    const ControlRect r = AnimationRect(clip);
    resize(r.width, r.height);
  }
  update();
}

void ShellAnimation::play() {
  if (clip_ != 0) frames_.start();
}

void ShellAnimation::stop() { frames_.stop(); }

void ShellAnimation::paintEvent(QPaintEvent*) {
  if (clip_ == 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Clips 1..3 draw the search picture; every other non-zero clip draws the transfer.
  if (clip_ <= 3) {
    paintSearch(painter);
  } else {
    paintTransfer(painter);
  }
}

// A magnifying glass circling over a page.
void ShellAnimation::paintSearch(QPainter& painter) const {
  const QRectF page(width() * 0.2, height() * 0.1, width() * 0.6, height() * 0.8);
  painter.setPen(QPen(Qt::darkGray, 1));
  painter.setBrush(Qt::white);
  painter.drawRect(page);
  painter.save();
  painter.translate(page.center());
  // Each frame turns the glass 360/24 = 15 degrees around the page centre, on a radius of 15% of
  // the width.
  painter.rotate(frame_ * 360.0 / kFrames);
  painter.translate(width() * 0.15, 0);
  painter.setPen(QPen(QColor(0, 0, 128), 2));
  painter.setBrush(QColor(200, 220, 255, 160));
  painter.drawEllipse(QPointF(0, 0), 7, 7);
  painter.drawLine(QPointF(5, 5), QPointF(11, 11));
  painter.restore();
}

// A sheet flying from one folder to the other.
void ShellAnimation::paintTransfer(QPainter& painter) const {
  const QSizeF folder(40, 30);
  const qreal top = (height() - folder.height()) / 2;
  const QRectF from(8, top, folder.width(), folder.height());
  const QRectF to(width() - 8 - folder.width(), top, folder.width(), folder.height());
  painter.setPen(QPen(QColor(128, 96, 0), 1));
  painter.setBrush(QColor(240, 200, 80));
  painter.drawRect(from);
  painter.drawRect(to);
  // t runs from 0 at frame 0 to 1 at frame 23, so the sheet starts over the left folder's centre
  // and ends over the right one's.
  const qreal t = static_cast<qreal>(frame_) / (kFrames - 1);
  const qreal x = from.center().x() + (to.center().x() - from.center().x()) * t;
  // The lift 4·(h/4)·t(1−t) peaks at t = 0.5, raising the sheet h/4 above the folders' top; for a
  // widget 60 px tall, that is 15 px.
  const qreal y = top - 4 * (height() / 4.0) * t * (1 - t);
  painter.setPen(QPen(Qt::darkGray, 1));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(x - 7, y, 14, 18));
}

}  // namespace tolv
