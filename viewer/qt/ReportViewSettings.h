#pragma once
// The viewer window's section of the program's settings file: its keys and
// the values they take when missing. Read as "reportview" and written as
// "reportView": sections match without regard to case, so both are one.
#include <cstdint>
#include <string_view>

#include "platform/Canvas.h"

namespace tolv::reportview {

inline constexpr std::string_view kReadSection = "reportview";
inline constexpr std::string_view kWriteSection = "reportView";

inline constexpr std::string_view kFontKey = "font";        // "face,size,colour"
inline constexpr std::string_view kPenColourKey = "pColor";  // table lines
inline constexpr std::string_view kLeftMarginKey = "HMargin";  // millimetres
inline constexpr std::string_view kTopMarginKey = "VMargin";   // millimetres
inline constexpr std::string_view kZoomKey = "zoom";        // CbZoom item
inline constexpr std::string_view kPrinterKey = "Printer";

// The page font every start begins from, before the stored one applies.
inline FontSpec DefaultPageFont() { return FontSpec{"Arial", 10, kPlain, kBlack}; }
inline constexpr Colour kDefaultPenColour = kBlack;
inline constexpr std::int32_t kDefaultMarginMm = 10;
// 75 %; a stored item outside 0..2 reads as this too.
inline constexpr std::int32_t kDefaultZoomItem = 1;
inline constexpr std::int32_t kFirstZoomItem = 0;
inline constexpr std::int32_t kLastZoomItem = 2;

}  // namespace tolv::reportview
