/*
 * Folds the report's font records into a FontRecipe. A face record sets the face, an absolute size
 * and extra styles; a document-font record resets everything; a size-delta record makes the size
 * relative to the document's.
 */
#include "report/FontRecipe.h"

#include "report/ReportRecord.h"

namespace tolv {

bool FontRecipe::Apply(const ReportRecord& record) {
  if (!record.is(RecordKind::Font)) return false;
  switch (record.subtypeAs<FontCommand>()) {
    case FontCommand::Face:
      documentFace = false;
      face = std::string(record.text());
      documentSize = false;
      size = record.p(2);
      // Styles are only ever added here; only a document-font record clears them.
      if (record.p(3) == 1) style |= kBold;
      if (record.p(4) == 1) style |= kItalic;
      if (record.p(5) == 1) style |= kUnderline;
      return true;
    case FontCommand::DocumentFont:
      *this = FontRecipe{};
      return true;
    case FontCommand::SizeDelta:
      // The size becomes an offset: 2 here with a 10-point document font resolves to 12 points.
      documentSize = true;
      size = record.p(2);
      return true;
    default:
      return false;
  }
}

}  // namespace tolv
