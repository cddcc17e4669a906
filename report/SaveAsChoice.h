#pragma once
// What save-as does with the document, from the kinds of the source and the
// target file, both judged by their extension without regard to case.
#include <string>
#include <string_view>

namespace tolv {

enum class SaveFileKind { Report, Text, Rtf, Pdf, Other };
// A PDF target gets the pages drawn as the screen shows them, whatever the
// source (but a PDF, which is copied).
enum class SaveAsAction { Copy, ExportText, ExportRtf, ExportPdf, Refuse };

SaveFileKind SaveFileKindOf(std::string_view path);
SaveAsAction SaveAsActionFor(std::string_view source, std::string_view target);
SaveAsAction SaveAsActionFor(SaveFileKind source, SaveFileKind target);
// The save dialog's filter for a source ("Name (*.ext)|*.ext|...").
std::string SaveFilterFor(std::string_view source);
// The detail line of a refusal: both file names without their folders.
std::string RefusalDetail(std::string_view source, std::string_view target);

}  // namespace tolv
