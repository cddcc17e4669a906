#pragma once
// How tall a text is once wrapped to a width, as a text box draws it.
#include <QFont>
#include <QStringList>

namespace tolv {

// Pixels of the paragraphs drawn in `font` within `width` pixels, each
// wrapped at word boundaries or, for a long path or word, anywhere; an empty
// paragraph takes one line.
int WrappedTextHeight(const QFont& font, int width, const QStringList& paragraphs);

}  // namespace tolv
