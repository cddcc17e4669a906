#pragma once
// A canvas that draws into a PDF page through cairo, in the pixels of the
// canvas it measures with. Every width and height comes from that measuring
// canvas, so cells land exactly where the screen puts them; only the glyphs
// are cairo's, as real text in embedded font subsets, each font narrowed or
// widened to the measuring canvas's widths.
//
// What would not change the picture is left out of the file: white fills on
// paper nothing has been drawn on yet, and a separate stroke per line (lines
// of one pen are stroked together, before anything is filled over them).
#include <cairo.h>

#include <string>
#include <unordered_map>
#include <vector>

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

  int textWidth(std::string_view text) override;
  int textHeight(std::string_view text) override { return metrics_.textHeight(text); }
  double charAdvance() override { return metrics_.charAdvance(); }
  int dpiX() const override { return metrics_.dpiX(); }
  int dpiY() const override { return metrics_.dpiY(); }

  // A new, blank page: nothing drawn on it yet, and cairo told nothing.
  void StartPage();
  // Strokes the lines still pending; before the page ends.
  void EndPage();

private:
  // A line from (x1, y1) to (x2, y2); one along an axis has x1 <= x2, y1 <= y2.
  struct Segment {
    int x1, y1, x2, y2;
  };
  // What is known of one font: the measuring canvas's widths of the texts
  // drawn so far, and how cairo draws it.
  struct FontFacts {
    FontSpec font;
    std::unordered_map<std::string, int> widths;
    bool drawable = false;
    double ascent = 0;
    cairo_matrix_t matrix{};
  };

  void UseColour(Colour colour);
  void UseFont();
  FontFacts& Facts();
  void Fill(const Rect& r);
  void StrokePending();
  // Strokes the pending lines when `r` covers any of them: what is drawn
  // later lies over them, as on screen.
  void StrokeUnder(const Rect& r);
  void AddSegment(Segment line);
  // The pixels a pending line covers.
  Rect InkOf(const Segment& line) const;
  // Paper that is still blank under `r`, so white paints nothing on it.
  bool Blank(const Rect& r) const;
  void Inked(const Rect& r);

  cairo_t* cairo_;
  Canvas& metrics_;
  Colour brush_ = kWhite;
  Colour pen_ = kBlack;
  int penWidth_ = 1;
  int penX_ = 0;
  int penY_ = 0;
  std::vector<FontFacts> fonts_;
  std::size_t current_ = 0;  // index in fonts_; fonts_.size() when unknown
  // What cairo holds, so a run of cells in one font and colour sets neither again.
  bool fontSet_ = false;
  Colour colourSet_ = kWhite;
  bool colourKnown_ = false;
  // Lines drawn but not yet stroked, all with this colour and width; a line
  // that continues or repeats one of them lengthens it instead.
  std::vector<Segment> pending_;
  Colour strokeColour_ = kBlack;
  int strokeWidth_ = 1;
  // Where something has been drawn on this page, by bands of rows.
  std::vector<std::vector<Rect>> ink_;
  std::string utf8_;
};

}  // namespace tolv
