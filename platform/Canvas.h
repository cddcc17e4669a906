#pragma once
// What the engine draws on: the page image on screen, the printer, or a
// fixed-metrics canvas in tests. Coordinates and sizes are device pixels;
// font sizes are points; texts are Windows-1252 bytes.
#include <cstdint>
#include <string>
#include <string_view>

namespace tolv {

// A colour number as the family's files store it: red in the low byte, blue in the third.
using Colour = std::uint32_t;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kShadeGrey = 0xF0F0F0;
constexpr Colour Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}

enum FontStyle : std::uint8_t { kPlain = 0, kBold = 1, kItalic = 2, kUnderline = 4 };

struct FontSpec {
  std::string name = "Arial";
  int size = 10;  // points
  std::uint8_t style = kPlain;
  Colour colour = kBlack;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

class Canvas {
public:
  virtual ~Canvas() = default;

  virtual void setFont(const FontSpec& font) = 0;
  virtual const FontSpec& font() const = 0;

  virtual void setBrushColour(Colour colour) = 0;
  virtual Colour brushColour() const = 0;
  virtual void setPenColour(Colour colour) = 0;
  virtual Colour penColour() const = 0;
  virtual void setPenWidth(int pixels) = 0;
  virtual int penWidth() const = 0;

  virtual void moveTo(int x, int y) = 0;
  virtual void lineTo(int x, int y) = 0;
  // Fills the rectangle with the brush colour.
  virtual void fillRect(const Rect& r) = 0;
  // Fills the rectangle with the brush, then draws the text with its top-left
  // at (x, y), clipped to the rectangle.
  virtual void textRect(const Rect& r, int x, int y, std::string_view text) = 0;

  // Advance width and line height of the text in the current font, in pixels.
  virtual int textWidth(std::string_view text) = 0;
  virtual int textHeight(std::string_view text) = 0;
  // The font's average character advance in pixels with its fraction (in a
  // fixed-pitch font every character's): what tab stops are counted in.
  virtual double charAdvance() = 0;

  // Device resolution in dots per inch.
  virtual int dpiX() const = 0;
  virtual int dpiY() const = 0;
};

}  // namespace tolv
