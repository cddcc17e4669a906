/*
 * Turns laid-out pages of the work file into a PDF written to an export file. The requested range
 * is clamped to the page count, and each page is drawn by the same page renderer the screen uses,
 * on a PDF canvas built over the metrics canvas with the geometry re-zoomed by kZoom100. A
 * progress window ticks once per page and can cancel. The target is committed only when every page
 * drew, the document finished and the commit succeeded; a cancel or any failure discards it.
 */
#include "report/PdfExporter.h"

#include <algorithm>
#include <exception>
#include <string>

#include "common/Paths.h"
#include "common/ProgressMode.h"
#include "common/Services.h"
#include "platform/PdfCanvas.h"
#include "platform/PdfDocument.h"
#include "report/ExportFile.h"
#include "report/PageGeometry.h"
#include "report/PageRenderer.h"
#include "report/ProgressScope.h"
#include "report/WorkFile.h"

namespace tolv {

namespace {

constexpr int kZoom100 = 0;

// Puts back the font of the canvas lent for measuring.
class FontKept {
public:
  // Captures the font at construction and sets it back in the destructor, so drawing on the lent
  // canvas leaves its font unchanged on every return path.
  explicit FontKept(Canvas& canvas) : canvas_(canvas), font_(canvas.font()) {}
  ~FontKept() { canvas_.setFont(font_); }
  FontKept(const FontKept&) = delete;
  FontKept& operator=(const FontKept&) = delete;

private:
  Canvas& canvas_;
  FontSpec font_;
};

Outcome Failure(Outcome::Kind kind, const char* title, std::string details) {
  return Outcome::Refusal(kind, title, std::move(details));
}

}  // namespace

Outcome ExportPdf(WorkFile& work, std::int32_t pageCount, const PageGeometry& geometry,
                  Canvas& metrics, std::string_view target, const PdfExportOptions& options) {
  if (work.Count() == 0 || pageCount < 1) return Outcome::Nothing();
  // Example: fromPage 0, toPage 0, pageCount 5 gives pages 1..5; fromPage 4, toPage 2 gives first
  // > last and nothing is written.
  const std::int32_t first = std::max(1, options.fromPage);
  const std::int32_t last =
      options.toPage < 1 ? pageCount : std::min(options.toPage, pageCount);
  if (first > last) return Outcome::Nothing();

  ExportFile out(target);
  if (!out.ok()) {
    return Failure(Outcome::Kind::Failed, "Imposible crear archivo ...",
                   std::string(target) + ": " + out.error());
  }
  // Built before the PDF canvas and renderer, so they are destroyed first and only then is the
  // font put back.
  const FontKept keptFont(metrics);
  // The screen's drawing at 100 %, whatever zoom the window shows.
  PageGeometry sheet = geometry;
  sheet.ApplyZoom(metrics, kZoom100);

  // The document emits its bytes through this writer; a failed write shows up through
  // document.ok() and the export file's error().
  PdfDocument document([&out](std::string_view bytes) { return out.write(bytes); },
                       sheet.paperWidthMm(), sheet.paperHeightMm());
  PdfCanvas canvas(document.context(), metrics);
  canvas.setBrushColour(kWhite);
  canvas.setPenColour(options.lineColour);
  PageRenderer renderer(canvas, sheet);
  WorkReader reader(work);
  // Collects the renderer's failure. The loop stops at the first page that fails or once the
  // document reports an error.
  Outcome drawn = Done();
  bool cancelled = false;
  {
    // Scoped so the progress window is closed before the file is discarded or committed.
    ProgressScope progress(ProgressMode::BarCancelAndTimeLeft, kCopyFileClip,
                           static_cast<std::uint32_t>(last - first + 1),
                           "Guardando informe como ...", FileNameOf(target));
    std::int32_t current = 0;
    for (std::int32_t page = first; page <= last && drawn.ok() && document.ok(); ++page) {
      document.BeginPage(sheet.leftMarginMm(), sheet.topMarginMm(), sheet.pxPerMmX(),
                         sheet.pxPerMmY());
      canvas.StartPage();
      // The value returned by each call is passed into the next one.
      current = renderer.ShowPage(reader, page, pageCount, current, drawn);
      canvas.EndPage();
      document.EndPage();
      ProgressStep();
      PumpMessages();
      // Cancel is checked only after the page is closed, but the file is then discarded all the
      // same.
      if (ProgressCancelled()) {
        cancelled = true;
        break;
      }
    }
  }
  if (cancelled) {
    out.discard();
    return Failure(Outcome::Kind::Cancelled, "Error guardando archivo ...", "");
  }
  if (!drawn.ok()) {
    out.discard();
    return drawn;
  }
  std::string failure;
  // If Finish fails, the export file's own error text is preferred and a generic message is used
  // when it has none.
  if (!document.Finish()) failure = out.error().empty() ? "no se pudo escribir el PDF" : out.error();
  // Committed only after Finish succeeded, so the target never holds a truncated PDF.
  if (failure.empty() && !out.commit()) failure = out.error();
  if (!failure.empty()) {
    out.discard();
    return Failure(Outcome::Kind::Failed, "Error guardando archivo ...",
                   std::string(target) + ": " + failure);
  }
  return Done();
}

}  // namespace tolv
