/*
 * Builds the three status bar texts shown after a page is drawn: the page position, the page font
 * with the document size, and the printer. The page text gains " ..." while the layout is still
 * running, and each of the last two is passed through ShortText.
 */
#include "report/PageControls.h"

#include "common/Numbers.h"
#include "common/TextFit.h"
#include "platform/PrinterDevice.h"

namespace tolv {

PageControls ComputePageControls(std::int32_t currentPage, std::int32_t pageCount,
                                 std::string_view pageFontName, int documentFontSize,
                                 const PrinterDevice* printer, bool layoutRunning) {
  PageControls controls;
  controls.statusPanels[0] =
      "P\xE1gina " + IntToStrSep(currentPage) + " de " + IntToStrSep(pageCount) +
      (layoutRunning ? " ..." : "");
  controls.statusPanels[1] =
      ShortText(std::string(pageFontName) + " (" + std::to_string(documentFontSize) + ")");
  // A null printer gives an empty name and falls through to the message below.
  std::string printerText = printer ? printer->selectedPrinter() : std::string();
  // The message replaces the name only when no printer is selected and none exists; a device with
  // printers but no selection shows an empty panel.
  if (printerText.empty() && (printer == nullptr || !printer->hasPrinters()))
    printerText = "No existen Impresoras instaladas";
  controls.statusPanels[2] = ShortText(printerText);
  return controls;
}

}  // namespace tolv
