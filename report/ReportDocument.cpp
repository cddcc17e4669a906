/*
 * Implements ReportDocument by wiring the geometry, report source, work file, paginator, text
 * importer, renderer and exporters together. LoadReport is the central path. It checks the file,
 * recreates the work file, opens the source and lays it out as a report or as text. It then shows
 * page 1, or keeps the page already shown early, adding each failure or warning to one outcome in
 * order. Viewing changes are folded into change_ until the owner collects them with TakeChange.
 */
#include "report/ReportDocument.h"

#include <algorithm>
#include <utility>

#include "common/Files.h"
#include "platform/FixedPitch.h"
#include "platform/InputFile.h"
#include "platform/PrinterDevice.h"
#include "report/Paginator.h"
#include "report/PdfExporter.h"
#include "report/ReportSource.h"
#include "report/TextImporter.h"

namespace tolv {

// geometry_ is declared before renderer_, so it is constructed before the renderer is given a
// reference to it.
ReportDocument::ReportDocument(Canvas& page, PrinterDevice* printer, std::string tempFolder)
    : page_(page),
      printer_(printer),
      tempFolder_(std::move(tempFolder)),
      renderer_(page, geometry_) {}

void ReportDocument::UpdateGeometry(int zoomItem) {
  zoomItem_ = zoomItem;
  geometry_.ResetPageGeometry(page_);
  geometry_.ComputePageGeometry(page_, printer_);
  geometry_.ApplyZoom(page_, zoomItem_);
}

// Only the zoom is reapplied, not the page measurement, then the current page is drawn again.
Outcome ReportDocument::SetZoom(int zoomItem) {
  zoomItem_ = zoomItem;
  geometry_.ApplyZoom(page_, zoomItem_);
  return ShowPage(currentPage_);
}

void ReportDocument::SetDocumentFont(const FontSpec& font) {
  page_.setFont(font);
  geometry_.setDocumentFont({font.name, font.size, kPlain, font.colour});
}

bool ReportDocument::TakeChosenFont(const FontSpec& chosen) {
  FontSpec documentFont = geometry_.documentFont();
  FontSpec pageFont = page_.font();
  // The size is compared with the document font, not the page font. Example: document 10, chosen
  // 12 sets both fonts to 12 and answers true.
  const bool resized = chosen.size != documentFont.size;
  for (FontSpec* font : {&documentFont, &pageFont}) {
    font->name = chosen.name;
    font->colour = chosen.colour;
    if (resized) font->size = chosen.size;
  }
  geometry_.setDocumentFont(documentFont);
  page_.setFont(pageFont);
  return resized;
}

Colour ReportDocument::LineColour() const { return page_.penColour(); }

void ReportDocument::SetLineColour(Colour colour) { page_.setPenColour(colour); }

void ReportDocument::SetLeftMarginWidth(int width) {
  geometry_.SetLeftMarginWidth(width);
  Changed(DocumentChange::Page);
}

bool ReportDocument::SetTopMarginHeight(int height) {
  const bool stale = geometry_.SetTopMarginHeight(height, true);
  Changed(DocumentChange::Page);
  return stale;
}

// The larger change wins and a pending one is never lowered: Page followed by PageCount stays
// Page.
void ReportDocument::Changed(DocumentChange change) { change_ = std::max(change_, change); }

DocumentChange ReportDocument::TakeChange() { return std::exchange(change_, DocumentChange::None); }

PaginationInput ReportDocument::LayoutInput() const {
  // No disk probe and no pageDone; LoadReport adds the listener when one is wanted.
  return {geometry_.pageImageHeight(), geometry_.lineHeight()};
}

Outcome ReportDocument::LoadReport(std::string_view name) {
  Outcome outcome = Done();
  bool shownEarly = false;
  const std::string path(name);
  // A missing file leaves pageCount_ and the work file untouched; the refusal is reported only
  // when a name was given.
  if (!ReportFileExists(name)) {
    // The previous pages stay, but the user asked for this file and is told.
    if (const auto refusal = RefuseInputFile(path); refusal && !name.empty())
      outcome.Then(Outcome::Failure(refusal->message, refusal->reason));
  } else {
    // From here on the previous pages are gone, whatever happens next.
    pageCount_ = 0;
    currentPage_ = 0;
    if (!work_.Create(name, tempFolder_)) {
      outcome.Then(Outcome::Failure("Fallo cargar archivo: " + path, work_.Error()));
    } else if (!source_.Open(name)) {
      outcome.Then(Outcome::Failure("Fallo al Leer Archivo " + path, source_.Error()));
    } else {
      const bool empty = source_.Size() == 0;
      // Runs before LayoutInput, because turning the printer may recompute the geometry the layout
      // uses.
      if (source_.IsReport()) RestoreReportOrientation();
      PaginationInput input = LayoutInput();
      if (pagesDone_ && source_.IsReport()) {
        // Captures outcome by reference; this works only because Paginate calls it before
        // returning.
        input.pageDone = [this, &outcome](std::int32_t pages) { return PagesDone(pages, outcome); };
        cancelLayout_ = false;
      }
      const PaginationResult result =
          source_.IsReport() ? Paginate(source_, work_, input) : ImportText(path);
      // True only when PagesDone ran at least once; it also ends the running state before the
      // result is examined.
      shownEarly = std::exchange(layoutRunning_, false);
      pageCount_ = result.pageCount;
      // A shortened document must not pass for the whole one.
      if (result.status == PaginationStatus::WriteFailed ||
          result.status == PaginationStatus::ReadFailed)
        outcome.Then(Outcome::Failure("Fallo cargar archivo: " + path, result.errorText));
      else if (source_.IsReport() && source_.EndedMidRecord())
        outcome.Then(Outcome::Warning(
            "Informe incompleto",
            path + ": El informe est\xE1 incompleto: termina en medio de un registro"));
      else if (empty)
        outcome.Then(Outcome::Warning("Archivo vac\xEDo", path + ": El archivo est\xE1 vac\xEDo"));
    }
  }
  // Closed on every path, because the source is open only during a load.
  source_.Close();
  // After an early display the user may have moved on, so currentPage_ is not reset to 1.
  if (shownEarly) {
    // Page 1 came early; the page the user moved to stays on screen.
    Changed(DocumentChange::PageCount);
    return outcome;
  }
  currentPage_ = pageCount_ != 0 ? 1 : 0;
  // Nothing is drawn when the work file could not be created.
  if (work_.IsOpen()) outcome.Then(ShowPage(currentPage_));
  Changed(DocumentChange::Pages);
  return outcome;
}

// The first call draws page 1 and reports Pages; each later call reports only PageCount. The
// listener is told every time, and the answer stops the layout once CancelLayout was called.
bool ReportDocument::PagesDone(std::int32_t pagesDone, Outcome& outcome) {
  pageCount_ = pagesDone;
  if (!layoutRunning_) {
    layoutRunning_ = true;
    outcome.Then(ShowPage(1));
    Changed(DocumentChange::Pages);
  } else {
    Changed(DocumentChange::PageCount);
  }
  pagesDone_();
  return !cancelLayout_;
}

void ReportDocument::TurnPrinter(Orientation orientation) {
  printer_->setOrientation(orientation);
  // The geometry is measured again only when the paper height changes, as a portrait to landscape
  // turn normally makes it.
  if (printer_->paperHeightMm() != geometry_.paperHeightMm()) UpdateGeometry(zoomItem_);
}

void ReportDocument::RestoreReportOrientation() {
  if (!reportOrientation_) return;
  const Orientation chosen = *reportOrientation_;
  // The saved orientation is used up even when no printer can take it.
  reportOrientation_.reset();
  if (printer_ && printer_->hasPrinters() && printer_->orientation() != chosen) TurnPrinter(chosen);
}

PaginationResult ReportDocument::ImportText(const std::string& name) {
  // Closed here because the text importer reads the file again by its name.
  source_.Close();  // the file is read again as text
  // Plain text is always laid out on landscape paper; reports get back the
  // orientation it replaced.
  if (printer_ && printer_->hasPrinters()) {
    // Only the first text load saves the orientation, so later text loads do not record landscape
    // as the report's orientation.
    if (!reportOrientation_) reportOrientation_ = printer_->orientation();
    TurnPrinter(Orientation::Landscape);
  }
  return ImportTextFile(name, work_, LayoutInput());
}

Outcome ReportDocument::Repaginate(int zoomItem) {
  UpdateGeometry(zoomItem);
  return LoadReport(std::string(SourceName()));
}

Outcome ReportDocument::ShowPage(std::int32_t page) {
  Outcome outcome = Done();
  // The renderer returns the page now current; a page out of range keeps the current one.
  currentPage_ = renderer_.ShowPage(screen_, page, pageCount_, currentPage_, outcome);
  Changed(DocumentChange::Page);
  return outcome;
}

Outcome ReportDocument::ExportReport(std::string_view target, ExportKind kind) {
  const ExportOptions options{kind, geometry_.documentFont().size, IsFixedPitch(page_)};
  return tolv::ExportReport(work_, target, options);
}

std::string ReportDocument::CurrentPageText() {
  const ExportOptions options{ExportKind::Text, geometry_.documentFont().size, IsFixedPitch(page_)};
  return ExportPageText(work_, currentPage_, pageCount_, options);
}

Outcome ReportDocument::ExportPdf(std::string_view target, std::int32_t first, std::int32_t last) {
  return tolv::ExportPdf(work_, pageCount_, geometry_, page_, target,
                         PdfExportOptions{first, last, page_.penColour()});
}

Outcome ReportDocument::SaveAs(std::string_view target) {
  // The action follows from the kinds of the source and the target.
  return SaveAs(target, SaveAsActionFor(SourceName(), target));
}

Outcome ReportDocument::SaveAs(std::string_view target, SaveAsAction action) {
  const std::string& source = SourceName();
  switch (action) {
    case SaveAsAction::Copy: {
      std::string why;
      if (CopyFileTo(true, source, target, &why)) return Done();
      return Outcome::Refusal(Outcome::Kind::Failed, "Error al copiar Archivo ...",
                              std::string(target) + ": " + why);
    }
    case SaveAsAction::ExportText:
      return ExportReport(target, ExportKind::Text);
    case SaveAsAction::ExportRtf:
      return ExportReport(target, ExportKind::Rtf);
    case SaveAsAction::ExportPdf:
      return ExportPdf(target);
    // Refuse falls through to the refusal below.
    case SaveAsAction::Refuse:
      break;
  }
  return Outcome::Refusal(Outcome::Kind::Failed, "No es posible la conversi\xF3n ...",
                          RefusalDetail(source, target));
}

PageControls ReportDocument::Controls() const {
  return ComputePageControls(currentPage_, pageCount_, page_.font().name,
                             geometry_.documentFont().size, printer_, layoutRunning_);
}

bool ReportDocument::SourceExists() const { return ReportFileExists(SourceName()); }

}  // namespace tolv
