#include "report/ReportDocument.h"

#include "common/Files.h"
#include "common/Services.h"
#include "platform/FixedPitch.h"
#include "platform/PrinterDevice.h"
#include "report/Paginator.h"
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

void ReportDocument::SetZoom(int zoomItem) {
  zoomItem_ = zoomItem;
  geometry_.ApplyZoom(page_, zoomItem_);
  ShowPage(currentPage_);
}

PaginationInput ReportDocument::LayoutInput() const {
  return {geometry_.pageImageHeight(), geometry_.lineHeight()};
}

void ReportDocument::LoadReport(std::string_view name) {
  if (ReportFileExists(name)) {
    // From here on the previous pages are gone, whatever happens next.
    pageCount_ = 0;
    if (work_.Create(name, tempFolder_) && OpenReportSource(name)) {
      const std::string path(name);
      const bool report = ReportSourceIsReport();
      const PaginationResult result =
          report ? Paginate(TheReportSource(), work_, LayoutInput()) : ImportText(path);
      pageCount_ = result.pageCount;
      // A shortened document must not pass for the whole one.
      if (result.status == PaginationStatus::WriteFailed ||
          result.status == PaginationStatus::ReadFailed)
        ShowErrorDlg("Fallo cargar archivo: " + path, result.errorText);
    }
  }
  CloseReportSource();
  currentPage_ = pageCount_ != 0 ? 1 : 0;
  if (work_.IsOpen()) ShowPage(currentPage_);
}

PaginationResult ReportDocument::ImportText(const std::string& name) {
  CloseReportSource();
  // Plain text is always laid out on landscape paper.
  if (printer_ && printer_->hasPrinters()) {
    printer_->setOrientation(Orientation::Landscape);
    if (printer_->paperHeightMm() != geometry_.paperHeightMm()) UpdateGeometry(zoomItem_);
  }
  return ImportTextFile(name, work_, LayoutInput());
}

void ReportDocument::Repaginate(int zoomItem) {
  UpdateGeometry(zoomItem);
  LoadReport(SourceName());
}

void ReportDocument::ShowPage(std::int32_t page) {
  currentPage_ = renderer_.ShowPage(screen_, page, pageCount_, currentPage_);
}

ExportOutcome ReportDocument::ExportReport(std::string_view target, ExportKind kind) {
  const ExportOptions options{kind, geometry_.documentFont().size, IsFixedPitch(page_)};
  return tolv::ExportReport(work_, target, options);
}

SaveAsAction ReportDocument::SaveAs(std::string_view target) {
  const SaveAsAction action = SaveAsActionFor(SourceName(), target);
  SaveAs(target, action);
  return action;
}

bool ReportDocument::SaveAs(std::string_view target, SaveAsAction action) {
  const std::string source = SourceName();
  switch (action) {
    case SaveAsAction::Copy: {
      std::string why;
      if (CopyFileTo(true, source, target, &why)) return true;
      ShowMessageDlg(MessageKind::Error, "Error al copiar Archivo ...", std::string(target) + ": " + why, "&Seguir");
      return false;
    }
    case SaveAsAction::ExportText:
      return ExportReport(target, ExportKind::Text) == ExportOutcome::Written;
    case SaveAsAction::ExportRtf:
      return ExportReport(target, ExportKind::Rtf) == ExportOutcome::Written;
    case SaveAsAction::Refuse:
      break;
  }
  ShowMessageDlg(MessageKind::Error, "No es posible la conversi\xF3n ...",
                 RefusalDetail(source, target), "&Seguir");
  return false;
}

std::string ReportDocument::SourceName() const { return ReportSourceName(); }

PageControls ReportDocument::Controls() const {
  return ComputePageControls(currentPage_, pageCount_, page_.font().name,
                             geometry_.documentFont().size, printer_);
}

bool ReportDocument::SourceExists() const { return ReportFileExists(SourceName()); }

}  // namespace tolv
