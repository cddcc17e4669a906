#pragma once
// The page image the viewer draws on: a white picture at the screen's
// resolution whose size follows the sheet. The document keeps one canvas for
// its whole life, so a new size gets a new picture behind the same canvas,
// which keeps its font, brush and pen.
#include <QImage>
#include <memory>

#include "platform/Canvas.h"
#include "platform/qt/QtCanvas.h"

namespace tolv {

class PageImage : public Canvas {
public:
  // Dots per inch of the screen the page is shown on.
  PageImage(int dpiX, int dpiY);
  PageImage(const PageImage&) = delete;
  PageImage& operator=(const PageImage&) = delete;
  ~PageImage() override;

  // A new white picture when the size (pixels) differs; false when it did not.
  bool Resize(int width, int height);
  const QImage& image() const { return image_; }

  void setFont(const FontSpec& font) override { canvas_->setFont(font); }
  const FontSpec& font() const override { return canvas_->font(); }
  void setBrushColour(Colour c) override { canvas_->setBrushColour(c); }
  Colour brushColour() const override { return canvas_->brushColour(); }
  void setPenColour(Colour c) override { canvas_->setPenColour(c); }
  Colour penColour() const override { return canvas_->penColour(); }
  void setPenWidth(int w) override { canvas_->setPenWidth(w); }
  int penWidth() const override { return canvas_->penWidth(); }
  void moveTo(int x, int y) override { canvas_->moveTo(x, y); }
  void lineTo(int x, int y) override { canvas_->lineTo(x, y); }
  void fillRect(const Rect& r) override { canvas_->fillRect(r); }
  void textRect(const Rect& r, int x, int y, std::string_view text) override {
    canvas_->textRect(r, x, y, text);
  }
  int textWidth(std::string_view text) override { return canvas_->textWidth(text); }
  double charAdvance() override { return canvas_->charAdvance(); }
  int textHeight(std::string_view text) override { return canvas_->textHeight(text); }
  int dpiX() const override { return canvas_->dpiX(); }
  int dpiY() const override { return canvas_->dpiY(); }

private:
  void NewImage(int width, int height);

  int dpiX_;
  int dpiY_;
  QImage image_;  // before canvas_, which paints on it
  std::unique_ptr<QtCanvas> canvas_;
};

}  // namespace tolv
