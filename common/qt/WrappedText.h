#pragma once
// How tall a text is once wrapped to a width, as a text box draws it.
#include <QFont>
#include <QStringList>

class QPlainTextEdit;

namespace tolv {

// Pixels of the paragraphs drawn in `font` within `width` pixels, each
// wrapped at word boundaries or, for a long path or word, anywhere; an empty
// paragraph takes one line.
int WrappedTextHeight(const QFont& font, int width, const QStringList& paragraphs);

// The height a borderless text box `width` pixels wide needs to show the
// paragraphs whole, without scrolling: the text, its document margins, and
// the room the box keeps for its caret and below its last line.
int TextBoxHeight(const QPlainTextEdit& box, int width, const QStringList& paragraphs);

}  // namespace tolv
