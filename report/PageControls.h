#pragma once
// What the status bar shows after a page was drawn, as values the viewer
// window applies. Texts are Windows-1252 bytes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolv {

class PrinterDevice;

struct PageControls {
  // StatusBar1: "Página n de m" ("Página n de m ..." while the layout goes
  // on), the page font and size, the printer.
  std::array<std::string, 3> statusPanels;
};

// A null printer means none is installed.
PageControls ComputePageControls(std::int32_t currentPage, std::int32_t pageCount,
                                 std::string_view pageFontName, int documentFontSize,
                                 const PrinterDevice* printer, bool layoutRunning = false);

}  // namespace tolv
