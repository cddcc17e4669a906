/*
 * Classifies each path by the extension of its file name, then maps the pair of kinds to a save-as
 * action. The path overload of SaveAsActionFor only classifies both paths and hands them to the
 * kind overload. The dialog filter and the refusal detail are built from the same classification
 * and file names.
 */
#include "report/SaveAsChoice.h"

#include "common/CaseFold.h"
#include "common/Paths.h"

namespace tolv {

SaveFileKind SaveFileKindOf(std::string_view path) {
  const std::string name = FileNameOf(path);
  // Only the last dot counts, so "a.b.TRF" is a Report and a name without any dot is Other.
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return SaveFileKind::Other;
  // The extension keeps its dot, so it is compared whole against ".trf" and the others.
  const std::string_view ext = std::string_view(name).substr(dot);
  if (SameTextNoCase(ext, ".trf")) return SaveFileKind::Report;
  if (SameTextNoCase(ext, ".txt")) return SaveFileKind::Text;
  if (SameTextNoCase(ext, ".rtf")) return SaveFileKind::Rtf;
  if (SameTextNoCase(ext, ".pdf")) return SaveFileKind::Pdf;
  return SaveFileKind::Other;
}

SaveAsAction SaveAsActionFor(std::string_view source, std::string_view target) {
  return SaveAsActionFor(SaveFileKindOf(source), SaveFileKindOf(target));
}

SaveAsAction SaveAsActionFor(SaveFileKind source, SaveFileKind to) {
  using enum SaveAsAction;
  // A PDF shown as text is kept as it is.
  if (to == SaveFileKind::Pdf) return source == SaveFileKind::Pdf ? Copy : ExportPdf;
  switch (source) {
    case SaveFileKind::Report:
      switch (to) {
        case SaveFileKind::Report:
          return Copy;
        case SaveFileKind::Text:
          return ExportText;
        case SaveFileKind::Rtf:
          return ExportRtf;
        case SaveFileKind::Pdf:
          return ExportPdf;
        case SaveFileKind::Other:
          return Refuse;
      }
      break;
    case SaveFileKind::Text:
      // A text source can be copied to a Text or Other target, but is refused for Report and RTF.
      return to == SaveFileKind::Report || to == SaveFileKind::Rtf ? Refuse : Copy;
    case SaveFileKind::Rtf:
    case SaveFileKind::Pdf:
    case SaveFileKind::Other:
      // These sources are copied as they are to any target but a Report.
      return to == SaveFileKind::Report ? Refuse : Copy;
  }
  // Reached only through the break after the inner switch, for a value outside the enum.
  return Refuse;
}

std::string SaveFilterFor(std::string_view source) {
  constexpr std::string_view pdf = "|Documento PDF (*.pdf)|*.pdf";
  switch (SaveFileKindOf(source)) {
    case SaveFileKind::Report:
      return std::string("Formato de informes Vivi (*.trf)|*.trf|Formato RTF (*.rtf)|*.rtf|"
                         "Archivo de Texto (*.txt)|*.txt") +
             std::string(pdf);
    case SaveFileKind::Text:
      return "Archivo de Texto (*.txt)|*.txt" + std::string(pdf);
    case SaveFileKind::Rtf:
    case SaveFileKind::Pdf:
    case SaveFileKind::Other:
      break;
  }
  // RTF, PDF and other sources offer all files, plus PDF.
  return "Todos los Archivos (*.*)|*.*" + std::string(pdf);
}

std::string RefusalDetail(std::string_view source, std::string_view target) {
  return FileNameOf(source) + " -> " + FileNameOf(target);
}

}  // namespace tolv
