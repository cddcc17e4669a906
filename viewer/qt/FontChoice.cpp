/*
 * Maps the document font to the font dialog's font and back, matching family names through the
 * family fontconfig resolves them to.
 */
#include "viewer/qt/FontChoice.h"

#include <QFontInfo>
#include <algorithm>

#include "common/qt/Win1252Text.h"

namespace tolv {

namespace {

QString ResolvedFamily(const QString& name) { return QFontInfo(QFont(name)).family(); }

}  // namespace

QFont DialogFontFor(const FontSpec& font) {
  QFont shown(ResolvedFamily(FromWin1252(font.name)), std::max(font.size, 1));
  shown.setBold((font.style & kBold) != 0);
  shown.setItalic((font.style & kItalic) != 0);
  shown.setUnderline((font.style & kUnderline) != 0);
  return shown;
}

FontSpec ChosenFont(const FontSpec& initial, const QFont& chosen, int largestSize) {
  FontSpec result = initial;
  const QString name = FromWin1252(initial.name);
  // A dialog answering Liberation Sans for Arial leaves the name Arial; only a different family
  // replaces it.
  if (chosen.family() != name && chosen.family() != ResolvedFamily(name))
    result.name = ToWin1252(chosen.family());
  // A font sized in pixels reads as -1 here and keeps the document's size.
  if (chosen.pointSize() > 0) result.size = std::clamp(chosen.pointSize(), 1, largestSize);
  return result;
}

}  // namespace tolv
