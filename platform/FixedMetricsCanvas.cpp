/*
 * A test canvas that measures text by formula and appends every drawing call, with the brush, pen,
 * pen width and font current at that moment, to drawn_. moveTo and lineTo share the pen position,
 * so a Line record runs from the last point either of them left. texts() filters the record and
 * clear() empties it.
 */
#include "platform/FixedMetricsCanvas.h"

#include <algorithm>

namespace tolv {

FixedMetricsCanvas::FixedMetricsCanvas(int dpi, bool proportional)
    : dpi_(dpi), proportional_(proportional) {}

// Integer division with a floor of 1: 10 pt at 96 dpi gives 960 / 144 = 6; 1 pt at 96 dpi gives 0,
// raised to 1.
int FixedMetricsCanvas::charWidth() const { return std::max(1, font_.size * dpi_ / 144); }

FixedMetricsCanvas::Drawn FixedMetricsCanvas::record(Op op) const {
  Drawn d{op, {}, 0, 0, {}, brush_, pen_, penWidth_, font_};
  return d;
}

void FixedMetricsCanvas::moveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
  Drawn d = record(Op::Move);
  d.rect = {x, y, x, y};
  drawn_.push_back(d);
}

void FixedMetricsCanvas::lineTo(int x, int y) {
  Drawn d = record(Op::Line);
  // The segment starts at the pen before this call; the pen moves only after the record is made.
  d.rect = {penX_, penY_, x, y};
  drawn_.push_back(d);
  penX_ = x;
  penY_ = y;
}

void FixedMetricsCanvas::fillRect(const Rect& r) {
  Drawn d = record(Op::Fill);
  d.rect = r;
  drawn_.push_back(d);
}

void FixedMetricsCanvas::textRect(const Rect& r, int x, int y, std::string_view text) {
  Drawn d = record(Op::Text);
  d.rect = r;
  d.x = x;
  d.y = y;
  d.text = std::string(text);
  drawn_.push_back(d);
}

int FixedMetricsCanvas::textWidth(std::string_view text) {
  const int w = charWidth();
  if (!proportional_) return w * static_cast<int>(text.size());
  int total = 0;
  for (char c : text) {
    switch (c) {
      case 'i': case 'l': case 'j': case 'f': case 't': case ' ': case '.':
        // Narrow characters take half a cell but at least 1: a cell of 6 gives 3, a cell of 1
        // stays 1.
        total += std::max(1, w / 2);
        break;
      case 'W': case 'M': case 'm': case 'w':
        // Wide letters take one and a half cells: a cell of 6 gives 9.
        total += w + w / 2;
        break;
      default:
        total += w;
    }
  }
  return total;
}

int FixedMetricsCanvas::textHeight(std::string_view) { return std::max(1, font_.size * dpi_ / 60); }

std::vector<FixedMetricsCanvas::Drawn> FixedMetricsCanvas::texts() const {
  std::vector<Drawn> out;
  std::copy_if(drawn_.begin(), drawn_.end(), std::back_inserter(out),
               [](const Drawn& d) { return d.op == Op::Text; });
  return out;
}

}  // namespace tolv
