#include "tools/trfconv/qt/LaidOutDocument.h"

#include "platform/qt/ScreenMetrics.h"
#include "report/PageRenderer.h"
#include "tools/trfconv/TrfconvOptions.h"

namespace tolv {

namespace {

constexpr double kInchesPerMetre = 1.0 / 0.0254;

}  // namespace

LaidOutDocument::LaidOutDocument(PrinterDevice* printer, std::string tempFolder)
    : canvas_(ScreenDpi(), ScreenDpi()), document_(canvas_, printer, std::move(tempFolder)) {}

Outcome LaidOutDocument::Load(const TrfconvOptions& options) {
  // As the viewer starts: the page canvas takes the font, and the document
  // font is the canvas font.
  canvas_.setFont(options.font);
  PageGeometry& geometry = document_.Geometry();
  geometry.setDocumentFont(options.font);
  geometry.setLeftMarginMm(options.leftMarginMm);
  geometry.setTopMarginMm(options.topMarginMm);
  document_.UpdateGeometry(options.zoomItem);
  return document_.LoadReport(options.file);
}

QImage LaidOutDocument::DrawPage(int page, Outcome& outcome) {
  const PageGeometry& geometry = document_.Geometry();
  QImage image(std::max(geometry.pageImageWidth(), 1), std::max(geometry.pageImageHeight(), 1),
               QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(canvas_.dpiX() * kInchesPerMetre));
  image.setDotsPerMeterY(qRound(canvas_.dpiY() * kInchesPerMetre));
  image.fill(Qt::white);
  {
    QtCanvas canvas(image);
    canvas.setBrushColour(kWhite);
    canvas.setPenColour(kBlack);
    PageRenderer renderer(canvas, geometry);
    WorkReader reader(document_.Work());
    renderer.ShowPage(reader, page, document_.PageCount(), 0, outcome);
  }  // the painter ends here, before anyone reads the image
  return image;
}

}  // namespace tolv
