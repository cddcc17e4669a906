/*
 * Holds a QImage and a QtCanvas that paints on it. Resize replaces both but copies the font,
 * brush, pen colour and pen width to the new canvas, so users of the Canvas interface see no
 * change in state. Sizes below one pixel are raised to one.
 */
#include "viewer/qt/PageImage.h"

#include <algorithm>

namespace tolv {

namespace {
constexpr double kInchesPerMetre = 1.0 / 0.0254;
}  // namespace

PageImage::PageImage(int dpiX, int dpiY) : dpiX_(dpiX), dpiY_(dpiY) { NewImage(1, 1); }

PageImage::~PageImage() = default;

bool PageImage::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  // An unchanged size keeps the picture and whatever is drawn on it.
  if (image_.width() == width && image_.height() == height) return false;
  const FontSpec font = canvas_->font();
  const Colour brush = canvas_->brushColour();
  const Colour pen = canvas_->penColour();
  const int penWidth = canvas_->penWidth();
  // The painter must end before its picture is replaced.
  canvas_.reset();
  NewImage(width, height);
  canvas_->setFont(font);
  canvas_->setBrushColour(brush);
  canvas_->setPenColour(pen);
  canvas_->setPenWidth(penWidth);
  return true;
}

void PageImage::NewImage(int width, int height) {
  image_ = QImage(width, height, QImage::Format_RGB32);
  // Screen dots per inch become dots per metre: for example, 96 dpi times 39.37 gives about 3780.
  image_.setDotsPerMeterX(qRound(dpiX_ * kInchesPerMetre));
  image_.setDotsPerMeterY(qRound(dpiY_ * kInchesPerMetre));
  image_.fill(Qt::white);
  canvas_ = std::make_unique<QtCanvas>(image_);
}

}  // namespace tolv
