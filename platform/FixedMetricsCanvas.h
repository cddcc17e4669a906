#pragma once
// A canvas with known metrics that records what is drawn, so layout and
// drawing can be checked exactly on any machine.
//
// A character is size × dpiX / 144 pixels wide (6 for 10 pt at 96 dpi) and a
// line is size × dpiY / 60 pixels high (16 for 10 pt at 96 dpi). In
// proportional mode the letters i, l, j, f, t, the blank and '.' are half as
// wide and W, M, m, w half as wide again as the rest.
#include <vector>

#include "platform/Canvas.h"

namespace tolv {

class FixedMetricsCanvas : public Canvas {
public:
  enum class Op { Move, Line, Fill, Text };
  struct Drawn {
    Op op;
    Rect rect;        // Fill and Text: the rectangle; Move and Line: the point in left/top
    int x = 0, y = 0; // Text: origin
    std::string text;
    Colour brush = kWhite;
    Colour pen = kBlack;
    int penWidth = 1;
    FontSpec font;
  };

  explicit FixedMetricsCanvas(int dpi = 96, bool proportional = false);

  void setFont(const FontSpec& font) override { font_ = font; }
  const FontSpec& font() const override { return font_; }
  void setBrushColour(Colour c) override { brush_ = c; }
  Colour brushColour() const override { return brush_; }
  void setPenColour(Colour c) override { pen_ = c; }
  Colour penColour() const override { return pen_; }
  void setPenWidth(int w) override { penWidth_ = w; }
  int penWidth() const override { return penWidth_; }

  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  void fillRect(const Rect& r) override;
  void textRect(const Rect& r, int x, int y, std::string_view text) override;

  int textWidth(std::string_view text) override;
  int textHeight(std::string_view text) override;
  double charAdvance() override { return charWidth(); }
  int dpiX() const override { return dpi_; }
  int dpiY() const override { return dpi_; }

  int charWidth() const;
  const std::vector<Drawn>& drawn() const { return drawn_; }
  std::vector<Drawn> texts() const;
  void clear() { drawn_.clear(); }

private:
  Drawn record(Op op) const;

  int dpi_;
  bool proportional_;
  FontSpec font_;
  Colour brush_ = kWhite;
  Colour pen_ = kBlack;
  int penWidth_ = 1;
  int penX_ = 0, penY_ = 0;
  std::vector<Drawn> drawn_;
};

}  // namespace tolv
