#pragma once
// The font that the report's font records leave, kept as the records say it
// (a face by name or the document's, points or points beyond the document
// size), so it holds at any zoom and for whatever document font the user picks.
#include <cstdint>
#include <string>

#include "platform/Canvas.h"

namespace tolv {

struct ReportRecord;

struct FontRecipe {
  bool documentFace = true;  // else `face`
  std::string face;
  bool documentSize = true;  // size = document size + `size`; else `size` points
  int size = 0;
  std::uint8_t style = kPlain;
  friend bool operator==(const FontRecipe&, const FontRecipe&) = default;

  // Applies an `F` record; answers false (and changes nothing) for any other
  // record. A face record adds its styles to those already set.
  bool Apply(const ReportRecord& record);

  // The font to draw with: sizes go through `zoomScaled` (points at 100 %
  // to points at the current zoom); the colour is always the document's.
  template <typename ZoomScaled>
  FontSpec Resolve(const FontSpec& documentFont, ZoomScaled zoomScaled) const {
    FontSpec font;
    font.name = documentFace ? documentFont.name : face;
    font.size = zoomScaled(documentSize ? documentFont.size + size : size);
    font.style = style;
    font.colour = documentFont.colour;
    return font;
  }
};

}  // namespace tolv
