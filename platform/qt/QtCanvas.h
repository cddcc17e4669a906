#pragma once
// Canvas on a QPainter: the page image on screen, a QPrinter during a print
// job, or a tiny image that only measures text at a printer's resolution.
// Windows-1252 bytes become Unicode here, where Qt draws them. Fonts are
// found by family name through fontconfig (Arial gives its metric twin);
// sizes are points at the device's dots per inch, so a page image should
// carry the screen's resolution (QImage::setDotsPerMeterX/Y).
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>

#include "platform/Canvas.h"

class QPaintDevice;

namespace tolv {

class QtCanvas : public Canvas {
public:
  // Paints on the device while the canvas lives (on a QPrinter: the job).
  explicit QtCanvas(QPaintDevice& device);
  // Measures text as a device of this resolution would; draws nowhere.
  QtCanvas(int dpiX, int dpiY);
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  void setFont(const FontSpec& font) override;
  const FontSpec& font() const override { return font_; }
  void setBrushColour(Colour c) override { brush_ = c; }
  Colour brushColour() const override { return brush_; }
  void setPenColour(Colour c) override { pen_ = c; }
  Colour penColour() const override { return pen_; }
  void setPenWidth(int w) override { penWidth_ = w; }
  int penWidth() const override { return penWidth_; }

  void moveTo(int x, int y) override { penAt_ = QPoint(x, y); }
  void lineTo(int x, int y) override;
  void fillRect(const Rect& r) override;
  void textRect(const Rect& r, int x, int y, std::string_view text) override;

  // "Height of X" is the font's ascent plus descent; widths are advances.
  int textWidth(std::string_view text) override;
  double charAdvance() override;
  int textHeight(std::string_view text) override;
  int dpiX() const override;
  int dpiY() const override;

private:
  QtCanvas(QPaintDevice* device, QImage measuringImage);

  QImage measuringImage_;  // the measuring canvas's device; before painter_
  QPaintDevice* device_;
  QPainter painter_;
  FontSpec font_;
  QFont qfont_;
  QFontMetrics metrics_;
  Colour brush_ = kWhite;
  Colour pen_ = kBlack;
  int penWidth_ = 1;
  QPoint penAt_;
};

}  // namespace tolv
