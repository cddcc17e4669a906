#pragma once
// A canvas that draws into a PDF page through cairo, in the pixels of the
// canvas it measures with. Every width and height comes from that measuring
// canvas, so cells land exactly where the screen puts them; only the glyphs
// are cairo's, as real text in embedded font subsets.
#include <cairo.h>

#include <string>

#include "platform/Canvas.h"

namespace tolv {

class PdfCanvas : public Canvas {
public:
  // `cairo` draws in the measuring canvas's pixels (its transform is the
  // caller's). The measuring canvas takes every font set here.
  PdfCanvas(cairo_t* cairo, Canvas& metrics);

  void setFont(const FontSpec& font) override;
  const FontSpec& font() const override { return metrics_.font(); }
  void setBrushColour(Colour colour) override { brush_ = colour; }
  Colour brushColour() const override { return brush_; }
  void setPenColour(Colour colour) override { pen_ = colour; }
  Colour penColour() const override { return pen_; }
  void setPenWidth(int pixels) override { penWidth_ = pixels; }
  int penWidth() const override { return penWidth_; }

  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  void fillRect(const Rect& r) override;
  void textRect(const Rect& r, int x, int y, std::string_view text) override;

  int textWidth(std::string_view text) override { return metrics_.textWidth(text); }
  int textHeight(std::string_view text) override { return metrics_.textHeight(text); }
  int averageCharWidth() override { return metrics_.averageCharWidth(); }
  int dpiX() const override { return metrics_.dpiX(); }
  int dpiY() const override { return metrics_.dpiY(); }

  // A new page forgets what cairo was last told, as cairo does.
  void StartPage();

private:
  void UseColour(Colour colour);
  void UseFont();
  void Fill(const Rect& r);

  cairo_t* cairo_;
  Canvas& metrics_;
  Colour brush_ = kWhite;
  Colour pen_ = kBlack;
  int penWidth_ = 1;
  int penX_ = 0;
  int penY_ = 0;
  // What cairo holds, so a run of cells in one font and colour sets neither again.
  bool fontSet_ = false;
  double ascent_ = 0;
  Colour colourSet_ = kWhite;
  bool colourKnown_ = false;
  std::string utf8_;
};

}  // namespace tolv
