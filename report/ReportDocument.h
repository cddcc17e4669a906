#pragma once
// The document the viewer window (or the command-line tool) shows: the work
// file with its laid-out pages, the page count and current page, the page
// geometry and the drawing state. It composes the reader, pagination, text
// import, rendering and export; the owner applies the sizes and values it
// computes to its widgets.
//
// Units: geometry in screen pixels at the current zoom (see PageGeometry);
// pages are 1-based, 0 meaning none.
//
// It owns what the user sets for viewing (zoom, document font, line colour,
// margins) and records what changed since its owner last looked, so the
// window shows every change in one place.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "report/PageControls.h"
#include "report/PageGeometry.h"
#include "report/PageRenderer.h"
#include "report/Paginator.h"
#include "common/Outcome.h"
#include "platform/PrinterDevice.h"
#include "report/ReportExporter.h"
#include "report/ReportSource.h"
#include "report/SaveAsChoice.h"
#include "report/WorkFile.h"

namespace tolv {

class Canvas;
class PrinterDevice;

// What the owner has to show again, the larger change including the smaller.
enum class DocumentChange : std::uint8_t {
  None,
  PageCount,  // a running layout finished more pages
  Page,   // the page drawn, its zoom, font, colour or margins
  Pages,  // a load laid the pages out again
};

class ReportDocument {
 public:
  // `page` is the page image; a null printer means none is installed. Work
  // files go into `tempFolder`. Both references must outlive the document.
  ReportDocument(Canvas& page, PrinterDevice* printer, std::string tempFolder);
  ReportDocument(const ReportDocument&) = delete;
  ReportDocument& operator=(const ReportDocument&) = delete;

  // Margins and document font are set here before the geometry is computed.
  PageGeometry& Geometry() { return geometry_; }
  const PageGeometry& Geometry() const { return geometry_; }
  int ZoomItem() const { return zoomItem_; }

  // ResetPageGeometry, ComputePageGeometry, ApplyZoom with the zoom item
  // ("100%", "75%", "50%"), in that order: what must run before a layout.
  void UpdateGeometry(int zoomItem);
  // Applies another zoom and draws the current page again.
  Outcome SetZoom(int zoomItem);

  // The user's font at 100 %, kept plain; the page takes it with its style.
  const FontSpec& DocumentFont() const { return geometry_.documentFont(); }
  void SetDocumentFont(const FontSpec& font);
  // A font chosen in the font dialog: its face, colour and size, never its
  // style (the page keeps the one it has). True when the size changed: the
  // page capacity changed and the pages must be laid out again.
  bool TakeChosenFont(const FontSpec& chosen);
  // The table lines' colour.
  Colour LineColour() const;
  void SetLineColour(Colour colour);
  // The margins as the rulers were dragged, in pixels. True when the top
  // margin no longer matches the laid-out pages.
  void SetLeftMarginWidth(int width);
  bool SetTopMarginHeight(int height);

  // What changed since the last call; then nothing has.
  DocumentChange TakeChange();

  // Loads (or reloads) a document: a report is paginated, any other file is
  // read as plain text on landscape paper, and a report after it gets back the
  // orientation the text replaced. Ends showing page 1. A missing file keeps
  // the previous pages. Failures, and warnings about a load that is short
  // (a report cut inside a record, an empty file) come back in the order the
  // user is told of them.
  Outcome LoadReport(std::string_view name);
  // The user chose the printer's paper and orientation: a report takes them
  // as they are now, whatever a text file shown before had turned.
  void PrinterChosen() { reportOrientation_.reset(); }
  // With a listener, a report's load shows page 1 as soon as it is laid out
  // and goes on laying out the rest: the page count grows as pages are done
  // and the page commands move among them. The listener is told when there
  // is something to show (TakeChange): page 1 at once, then every page done;
  // the load's own change comes when it ends. Without one, a load lays every
  // page out before it shows the first.
  void ShowPagesEarly(std::function<void()> listener) { pagesDone_ = std::move(listener); }
  // A load laying out the rest of its pages behind page 1.
  bool LayoutRunning() const { return layoutRunning_; }
  // Stops that layout; the pages begun stay.
  void CancelLayout() { cancelLayout_ = true; }
  // Lays the same source out again with the current geometry.
  Outcome Repaginate(int zoomItem);

  // Draws page p (outside 1..page count: the current page stays).
  Outcome ShowPage(std::int32_t page);
  Outcome FirstPage() { return ShowPage(1); }
  Outcome PreviousPage() { return ShowPage(currentPage_ - 1); }
  Outcome NextPage() { return ShowPage(currentPage_ + 1); }
  Outcome LastPage() { return ShowPage(pageCount_); }

  // Writes the laid-out pages as text or RTF.
  Outcome ExportReport(std::string_view target, ExportKind kind);
  // The current page as the text export writes it. Throws std::system_error
  // on a read error.
  std::string CurrentPageText();
  // Writes pages first..last (0: the last page) as a PDF drawn as the screen
  // draws them at 100 %, measured on the page canvas.
  Outcome ExportPdf(std::string_view target, std::int32_t first = 1, std::int32_t last = 0);
  // Save-as once the user chose the target: copies the source, exports the
  // pages or refuses, as the source and target kinds say.
  Outcome SaveAs(std::string_view target);
  Outcome SaveAs(std::string_view target, SaveAsAction action);

  std::int32_t PageCount() const { return pageCount_; }
  std::int32_t CurrentPage() const { return currentPage_; }
  // The name of the last document loaded (empty before any).
  const std::string& SourceName() const { return source_.Name(); }
  // The last document loaded is a report (else it was read as plain text).
  bool IsReport() const { return source_.IsReport(); }
  WorkFile& Work() { return work_; }

  PageControls Controls() const;
  // The document's file is there: save, copy and mail use it.
  bool SourceExists() const;
  // The work file holds laid-out records (what printing needs).
  bool HasRecords() const { return work_.IsOpen() && work_.Count() > 0; }

  // Closes the work file (the window closes or the program ends).
  void Close() { work_.Close(); }

 private:
  PaginationInput LayoutInput() const;
  // Shows what a running layout has done; false when it is to stop.
  bool PagesDone(std::int32_t pagesDone, Outcome& outcome);
  PaginationResult ImportText(const std::string& name);
  void Changed(DocumentChange change);
  // Measures the page again when the paper's height changed with it.
  void TurnPrinter(Orientation orientation);
  void RestoreReportOrientation();

  Canvas& page_;
  PrinterDevice* printer_;
  std::string tempFolder_;
  PageGeometry geometry_;
  PageRenderer renderer_;
  ReportSource source_;  // open only during a load
  WorkFile work_;
  WorkReader screen_{work_};  // the page on screen
  int zoomItem_ = 0;
  DocumentChange change_ = DocumentChange::None;
  // The printer's orientation before text turned it landscape; none while
  // reports have had it.
  std::optional<Orientation> reportOrientation_;
  std::int32_t pageCount_ = 0;
  std::int32_t currentPage_ = 0;
  std::function<void()> pagesDone_;
  bool layoutRunning_ = false;
  bool cancelLayout_ = false;
};

}  // namespace tolv
