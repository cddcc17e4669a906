#include "platform/PdfCanvas.h"

#include <algorithm>
#include <cmath>

#include "common/Win1252.h"

namespace tolv {

namespace {

constexpr double kPointsPerInch = 72.0;

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

PdfCanvas::PdfCanvas(cairo_t* cairo, Canvas& metrics) : cairo_(cairo), metrics_(metrics) {}

void PdfCanvas::StartPage() {
  fontSet_ = false;
  colourKnown_ = false;
}

void PdfCanvas::setFont(const FontSpec& font) {
  if (font == metrics_.font()) return;
  metrics_.setFont(font);
  fontSet_ = false;
}

void PdfCanvas::UseColour(Colour colour) {
  if (colourKnown_ && colour == colourSet_) return;
  cairo_set_source_rgb(cairo_, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                       ((colour >> 16) & 0xFF) / 255.0);
  colourSet_ = colour;
  colourKnown_ = true;
}

void PdfCanvas::UseFont() {
  if (fontSet_) return;
  const FontSpec& font = metrics_.font();
  cairo_select_font_face(cairo_, font.name.empty() ? "sans-serif" : Win1252ToUtf8(font.name).c_str(),
                         (font.style & kItalic) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         (font.style & kBold) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  // Points at the measuring canvas's resolution, as the screen sizes its fonts;
  // a size of 0 or less from a report still gets a readable font.
  cairo_set_font_size(cairo_, std::max(1, font.size) * metrics_.dpiY() / kPointsPerInch);
  cairo_font_extents_t extents;
  cairo_font_extents(cairo_, &extents);
  ascent_ = std::round(extents.ascent);
  fontSet_ = true;
}

void PdfCanvas::moveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void PdfCanvas::lineTo(int x, int y) {
  // A width of 0 is the thinnest line the device draws, as on screen.
  const int width = std::max(1, penWidth_);
  // An odd width centred on a pixel's middle covers whole pixels as the screen does.
  const double half = (width % 2) ? 0.5 : 0.0;
  UseColour(pen_);
  cairo_set_line_width(cairo_, width);
  cairo_move_to(cairo_, penX_ + half, penY_ + half);
  cairo_line_to(cairo_, x + half, y + half);
  cairo_stroke(cairo_);
  penX_ = x;
  penY_ = y;
}

void PdfCanvas::Fill(const Rect& r) {
  UseColour(brush_);
  cairo_rectangle(cairo_, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(cairo_);
}

void PdfCanvas::fillRect(const Rect& r) {
  if (r.right > r.left && r.bottom > r.top) Fill(r);
}

void PdfCanvas::textRect(const Rect& r, int x, int y, std::string_view text) {
  // An empty rectangle clips everything away.
  if (r.right <= r.left || r.bottom <= r.top) return;
  Fill(r);
  const FontSpec& font = metrics_.font();
  const bool underline = font.style & kUnderline;
  // Trailing blanks show nothing unless underlined; a blank text is only its fill.
  if (!underline) {
    const auto end = text.find_last_not_of(' ');
    text = end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
  }
  if (text.empty() || (!underline && IsBlank(text))) return;
  UseFont();
  cairo_rectangle(cairo_, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cairo_);
  UseColour(font.colour);
  const double baseline = y + ascent_;
  utf8_ = Win1252ToUtf8(text);
  cairo_move_to(cairo_, x, baseline);
  cairo_show_text(cairo_, utf8_.c_str());
  if (underline) {
    double endX = 0;
    double endY = 0;
    cairo_get_current_point(cairo_, &endX, &endY);
    const double thickness = std::max(1.0, std::round(ascent_ / 12));
    cairo_rectangle(cairo_, x, baseline + thickness, endX - x, thickness);
    cairo_fill(cairo_);
  }
  cairo_reset_clip(cairo_);
}

}  // namespace tolv
