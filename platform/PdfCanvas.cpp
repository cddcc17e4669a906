#include "platform/PdfCanvas.h"

#include <algorithm>
#include <cmath>

#include "common/Win1252.h"

namespace tolv {

namespace {

constexpr double kPointsPerInch = 72.0;
// Fonts kept, and widths kept per font, before the oldest are forgotten.
constexpr std::size_t kFontsKept = 16;
constexpr std::size_t kWidthsKept = 8192;
// Rows of pixels per band of the ink record.
constexpr int kInkBand = 16;
// What a font's width is compared on: the letters and figures reports are made of.
constexpr const char* kWidthSample =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-";

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

int BandOf(int y) { return std::max(0, y) / kInkBand; }

}  // namespace

PdfCanvas::PdfCanvas(cairo_t* cairo, Canvas& metrics) : cairo_(cairo), metrics_(metrics) {
  current_ = fonts_.size();
}

void PdfCanvas::StartPage() {
  fontSet_ = false;
  colourKnown_ = false;
  pending_.clear();
  for (auto& band : ink_) band.clear();
}

void PdfCanvas::EndPage() { StrokePending(); }

void PdfCanvas::setFont(const FontSpec& font) {
  if (font == metrics_.font()) return;
  metrics_.setFont(font);
  current_ = fonts_.size();
  fontSet_ = false;
}

PdfCanvas::FontFacts& PdfCanvas::Facts() {
  if (current_ < fonts_.size()) return fonts_[current_];
  const FontSpec& font = metrics_.font();
  const auto known = std::find_if(fonts_.begin(), fonts_.end(),
                                  [&font](const FontFacts& f) { return f.font == font; });
  if (known != fonts_.end()) {
    current_ = static_cast<std::size_t>(known - fonts_.begin());
  } else {
    if (fonts_.size() >= kFontsKept) fonts_.erase(fonts_.begin());
    fonts_.push_back(FontFacts{font, {}, false, 0, {}});
    current_ = fonts_.size() - 1;
  }
  return fonts_[current_];
}

int PdfCanvas::textWidth(std::string_view text) {
  auto& widths = Facts().widths;
  const std::string key(text);
  if (const auto found = widths.find(key); found != widths.end()) return found->second;
  if (widths.size() >= kWidthsKept) widths.clear();
  const int width = metrics_.textWidth(text);
  widths.emplace(key, width);
  return width;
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
  FontFacts& facts = Facts();
  const FontSpec& font = facts.font;
  cairo_select_font_face(cairo_, font.name.empty() ? "sans-serif" : Win1252ToUtf8(font.name).c_str(),
                         (font.style & kItalic) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         (font.style & kBold) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  if (!facts.drawable) {
    // Points at the measuring canvas's resolution, as the screen sizes its
    // fonts; a size of 0 or less from a report still gets a readable font.
    const double pixels = std::max(1, font.size) * metrics_.dpiY() / kPointsPerInch;
    cairo_set_font_size(cairo_, pixels);
    cairo_font_extents_t extents;
    cairo_font_extents(cairo_, &extents);
    facts.ascent = std::round(extents.ascent);
    // The screen rounds its glyph widths; cairo's exact ones would run past
    // the cells the screen measured.
    cairo_text_extents_t sample;
    cairo_text_extents(cairo_, kWidthSample, &sample);
    const int measured = textWidth(kWidthSample);
    const double ratio = sample.x_advance > 0 && measured > 0 ? measured / sample.x_advance : 1.0;
    cairo_matrix_init_scale(&facts.matrix, pixels * ratio, pixels);
    facts.drawable = true;
  }
  cairo_set_font_matrix(cairo_, &facts.matrix);
  fontSet_ = true;
}

void PdfCanvas::moveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void PdfCanvas::lineTo(int x, int y) {
  // A width of 0 is the thinnest line the device draws, as on screen.
  const int width = std::max(1, penWidth_);
  if (!pending_.empty() && (width != strokeWidth_ || pen_ != strokeColour_)) StrokePending();
  strokeColour_ = pen_;
  strokeWidth_ = width;
  const Segment line{std::min(penX_, x), std::min(penY_, y), std::max(penX_, x), std::max(penY_, y)};
  // A diagonal keeps its direction.
  AddSegment((penX_ <= x) == (penY_ <= y) ? line : Segment{penX_, penY_, x, y});
  Inked(InkOf(line));
  penX_ = x;
  penY_ = y;
}

void PdfCanvas::AddSegment(Segment line) {
  // Lines of cells side by side or one above the other meet end to end.
  constexpr std::size_t kLooked = 64;
  const bool vertical = line.x1 == line.x2;
  const bool horizontal = line.y1 == line.y2;
  if (vertical || horizontal) {
    const std::size_t from = pending_.size() > kLooked ? pending_.size() - kLooked : 0;
    for (std::size_t i = pending_.size(); i-- > from;) {
      Segment& s = pending_[i];
      if (vertical && s.x1 == s.x2 && s.x1 == line.x1 && s.y1 <= line.y2 && line.y1 <= s.y2) {
        s.y1 = std::min(s.y1, line.y1);
        s.y2 = std::max(s.y2, line.y2);
        return;
      }
      if (horizontal && s.y1 == s.y2 && s.y1 == line.y1 && s.x1 <= line.x2 && line.x1 <= s.x2) {
        s.x1 = std::min(s.x1, line.x1);
        s.x2 = std::max(s.x2, line.x2);
        return;
      }
    }
  }
  pending_.push_back(line);
}

Rect PdfCanvas::InkOf(const Segment& line) const {
  // An odd width centred on a pixel's middle covers whole pixels, as the
  // screen draws it; the stroke reaches half its width either side.
  const double half = (strokeWidth_ % 2) ? 0.5 : 0.0;
  const int before = static_cast<int>(std::floor(half - strokeWidth_ / 2.0));
  const int after = static_cast<int>(std::ceil(half + strokeWidth_ / 2.0));
  return {std::min(line.x1, line.x2) + before, std::min(line.y1, line.y2) + before,
          std::max(line.x1, line.x2) + after, std::max(line.y1, line.y2) + after};
}

void PdfCanvas::StrokePending() {
  if (pending_.empty()) return;
  const double half = (strokeWidth_ % 2) ? 0.5 : 0.0;
  cairo_new_path(cairo_);
  for (const Segment& s : pending_) {
    cairo_move_to(cairo_, s.x1 + half, s.y1 + half);
    cairo_line_to(cairo_, s.x2 + half, s.y2 + half);
  }
  UseColour(strokeColour_);
  cairo_set_line_width(cairo_, strokeWidth_);
  cairo_stroke(cairo_);
  pending_.clear();
}

void PdfCanvas::StrokeUnder(const Rect& r) {
  for (const Segment& s : pending_) {
    if (Overlap(InkOf(s), r)) {
      StrokePending();
      return;
    }
  }
}

bool PdfCanvas::Blank(const Rect& r) const {
  const int last = std::min(BandOf(r.bottom - 1), static_cast<int>(ink_.size()) - 1);
  for (int band = BandOf(r.top); band <= last; ++band)
    for (const Rect& drawn : ink_[band])
      if (Overlap(drawn, r)) return false;
  return true;
}

void PdfCanvas::Inked(const Rect& r) {
  const int last = BandOf(r.bottom - 1);
  if (static_cast<int>(ink_.size()) <= last) ink_.resize(last + 1);
  for (int band = BandOf(r.top); band <= last; ++band) ink_[band].push_back(r);
}

void PdfCanvas::Fill(const Rect& r) {
  if (brush_ == kWhite && Blank(r)) return;
  StrokeUnder(r);
  UseColour(brush_);
  cairo_new_path(cairo_);
  cairo_rectangle(cairo_, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(cairo_);
  if (brush_ != kWhite) Inked(r);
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
  if (text.empty()) return;
  StrokeUnder(r);
  UseFont();
  const double ascent = Facts().ascent;
  cairo_new_path(cairo_);
  cairo_rectangle(cairo_, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cairo_);
  UseColour(font.colour);
  const double baseline = y + ascent;
  utf8_ = Win1252ToUtf8(text);
  cairo_move_to(cairo_, x, baseline);
  cairo_show_text(cairo_, utf8_.c_str());
  if (underline) {
    double endX = 0;
    double endY = 0;
    cairo_get_current_point(cairo_, &endX, &endY);
    const double thickness = std::max(1.0, std::round(ascent / 12));
    cairo_rectangle(cairo_, x, baseline + thickness, endX - x, thickness);
    cairo_fill(cairo_);
  }
  cairo_reset_clip(cairo_);
  Inked(r);
}

}  // namespace tolv
