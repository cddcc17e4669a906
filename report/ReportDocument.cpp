#include "report/ReportDocument.h"

#include "common/Files.h"
#include "platform/FixedPitch.h"
#include "platform/PrinterDevice.h"
#include "report/Paginator.h"
#include "report/PdfExporter.h"
#include "report/ReportSource.h"
#include "report/TextImporter.h"

namespace tolv {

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

Outcome ReportDocument::SetZoom(int zoomItem) {
  zoomItem_ = zoomItem;
  geometry_.ApplyZoom(page_, zoomItem_);
  return ShowPage(currentPage_);
}

PaginationInput ReportDocument::LayoutInput() const {
  return {geometry_.pageImageHeight(), geometry_.lineHeight()};
}

Outcome ReportDocument::LoadReport(std::string_view name) {
  Outcome outcome = Done();
  if (ReportFileExists(name)) {
    // From here on the previous pages are gone, whatever happens next.
    pageCount_ = 0;
    const std::string path(name);
    if (!work_.Create(name, tempFolder_)) {
      // Nothing is said: the load only stops.
    } else if (!source_.Open(name)) {
      outcome.Then(Outcome::Failure("Fallo al Leer Archivo " + path, source_.Error()));
    } else {
      const PaginationResult result =
          source_.IsReport() ? Paginate(source_, work_, LayoutInput()) : ImportText(path);
      pageCount_ = result.pageCount;
      // A shortened document must not pass for the whole one.
      if (result.status == PaginationStatus::WriteFailed ||
          result.status == PaginationStatus::ReadFailed)
        outcome.Then(Outcome::Failure("Fallo cargar archivo: " + path, result.errorText));
    }
  }
  source_.Close();
  currentPage_ = pageCount_ != 0 ? 1 : 0;
  if (work_.IsOpen()) outcome.Then(ShowPage(currentPage_));
  return outcome;
}

PaginationResult ReportDocument::ImportText(const std::string& name) {
  source_.Close();  // the file is read again as text
  // Plain text is always laid out on landscape paper.
  if (printer_ && printer_->hasPrinters()) {
    printer_->setOrientation(Orientation::Landscape);
    if (printer_->paperHeightMm() != geometry_.paperHeightMm()) UpdateGeometry(zoomItem_);
  }
  return ImportTextFile(name, work_, LayoutInput());
}

Outcome ReportDocument::Repaginate(int zoomItem) {
  UpdateGeometry(zoomItem);
  return LoadReport(std::string(SourceName()));
}

Outcome ReportDocument::ShowPage(std::int32_t page) {
  Outcome outcome = Done();
  currentPage_ = renderer_.ShowPage(screen_, page, pageCount_, currentPage_, outcome);
  return outcome;
}

Outcome ReportDocument::ExportReport(std::string_view target, ExportKind kind) {
  const ExportOptions options{kind, geometry_.documentFont().size, IsFixedPitch(page_)};
  return tolv::ExportReport(work_, target, options);
}

Outcome ReportDocument::ExportPdf(std::string_view target, std::int32_t first, std::int32_t last) {
  return tolv::ExportPdf(work_, pageCount_, geometry_, page_, target,
                         PdfExportOptions{first, last, page_.penColour()});
}

Outcome ReportDocument::SaveAs(std::string_view target) {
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
    case SaveAsAction::Refuse:
      break;
  }
  return Outcome::Refusal(Outcome::Kind::Failed, "No es posible la conversi\xF3n ...",
                          RefusalDetail(source, target));
}

PageControls ReportDocument::Controls() const {
  return ComputePageControls(currentPage_, pageCount_, page_.font().name,
                             geometry_.documentFont().size, printer_);
}

bool ReportDocument::SourceExists() const { return ReportFileExists(SourceName()); }

}  // namespace tolv
