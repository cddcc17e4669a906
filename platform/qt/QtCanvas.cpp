/*
 * Paints on a QPainter, either over a paint device the caller gives or over an owned 1×1 image
 * that only stands for a resolution, so text can be measured without drawing. Both public
 * constructors go through the private one. When no device is given, that constructor points
 * device_ at the image, begins the painter and applies the current font. setFont rebuilds the
 * QFont and its metrics against device_, so every measurement follows that device's resolution.
 * Each drawing call first checks that the painter is active.
 */
#include "platform/qt/QtCanvas.h"

#include <QPen>
#include <QRect>
#include <algorithm>

#include "common/qt/Win1252Text.h"

namespace tolv {

namespace {

// Red is in the low byte, then green, then blue: 0x0000FF becomes pure red.
QColor ToQColor(Colour c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

// Dots per metre is dpi divided by 0.0254: 300 dpi gives qRound(11811.02) = 11811. A resolution of
// zero or less is taken as 1, so the image never gets a zero or negative density.
QImage MeasuringImage(int dpiX, int dpiY) {
  QImage image(1, 1, QImage::Format_RGB32);
  constexpr double kMetresPerInch = 0.0254;
  image.setDotsPerMeterX(qRound(std::max(dpiX, 1) / kMetresPerInch));
  image.setDotsPerMeterY(qRound(std::max(dpiY, 1) / kMetresPerInch));
  return image;
}

}  // namespace

QtCanvas::QtCanvas(QPaintDevice& device) : QtCanvas(&device, QImage()) {}

QtCanvas::QtCanvas(int dpiX, int dpiY) : QtCanvas(nullptr, MeasuringImage(dpiX, dpiY)) {}

// Members are built in declaration order, so measuringImage_ exists before device_ can take its
// address and before the metrics are built on device_.
QtCanvas::QtCanvas(QPaintDevice* device, QImage measuringImage)
    : measuringImage_(std::move(measuringImage)),
      device_(device ? device : &measuringImage_),
      metrics_(qfont_, device_) {
  painter_.begin(device_);
  setFont(font_);
}

void QtCanvas::setFont(const FontSpec& font) {
  font_ = font;
  qfont_ = QFont(FromWin1252(font.name));
  // A size of 0 or less from a report still gets a readable font.
  qfont_.setPointSize(std::max(1, font.size));
  qfont_.setBold(font.style & kBold);
  qfont_.setItalic(font.style & kItalic);
  qfont_.setUnderline(font.style & kUnderline);
  metrics_ = QFontMetrics(qfont_, device_);
  if (painter_.isActive()) painter_.setFont(qfont_);
}

void QtCanvas::lineTo(int x, int y) {
  const QPoint to(x, y);
  if (painter_.isActive()) {
    painter_.setPen(QPen(ToQColor(pen_), penWidth_));
    // The pen colour and width are read at draw time, so changes after moveTo still apply to this
    // line. The position moves on even when nothing is drawn.
    painter_.drawLine(penAt_, to);
  }
  penAt_ = to;
}

void QtCanvas::fillRect(const Rect& r) {
  // Rect holds edges, so the width is right minus left: left 10 and right 30 give a width of 20.
  // An empty or inverted rectangle is skipped.
  const QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  if (painter_.isActive() && !rect.isEmpty()) painter_.fillRect(rect, ToQColor(brush_));
}

void QtCanvas::textRect(const Rect& r, int x, int y, std::string_view text) {
  const QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  // An empty rectangle clips everything away.
  if (!painter_.isActive() || rect.isEmpty()) return;
  painter_.fillRect(rect, ToQColor(brush_));
  painter_.setClipRect(rect);
  painter_.setPen(ToQColor(font_.colour));
  // y is the top of the text line; adding the ascent gives the baseline that Qt draws from.
  painter_.drawText(QPoint(x, y + metrics_.ascent()), FromWin1252(text));
  // Clipping is switched off again, so later fills and lines are not cut to this cell.
  painter_.setClipping(false);
}

int QtCanvas::textWidth(std::string_view text) {
  return metrics_.horizontalAdvance(FromWin1252(text));
}

// Built with floating-point metrics, so the average width keeps its fraction instead of being
// rounded.
double QtCanvas::charAdvance() { return QFontMetricsF(qfont_, device_).averageCharWidth(); }

// The text is ignored: every string in one font has the same height.
int QtCanvas::textHeight(std::string_view) { return metrics_.ascent() + metrics_.descent(); }

int QtCanvas::dpiX() const { return device_->logicalDpiX(); }
int QtCanvas::dpiY() const { return device_->logicalDpiY(); }

}  // namespace tolv
