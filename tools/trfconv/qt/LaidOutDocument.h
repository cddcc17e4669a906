#pragma once
// A document laid out as the viewer lays it out: a page canvas at the
// screen's resolution, the chosen printer (or none), the document font,
// margins and zoom, then the load. Also draws a page as the viewer shows it.
#include <QImage>
#include <string>

#include "platform/qt/QtCanvas.h"
#include "report/ReportDocument.h"

namespace tolv {

struct TrfconvOptions;

class LaidOutDocument {
public:
  // A null printer lays out as with none installed. Work files go into tempFolder.
  LaidOutDocument(PrinterDevice* printer, std::string tempFolder);

  // Font, margins and zoom from the options, the geometry, then the load.
  Outcome Load(const TrfconvOptions& options);

  ReportDocument& document() { return document_; }
  // The canvas the layout measured on; it only measures, it draws nowhere.
  Canvas& pageCanvas() { return canvas_; }

  // The page image of page p (1..page count) at the current zoom, as the
  // viewer shows it however it got there.
  // A failure to read the pages is added to `outcome`.
  QImage DrawPage(int page, Outcome& outcome);

private:
  QtCanvas canvas_;
  ReportDocument document_;
};

}  // namespace tolv
