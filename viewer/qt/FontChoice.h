#pragma once
// The document font as the font dialog shows it and takes it back. The user
// knows the face by its own name (Arial); fontconfig draws it with a metric
// twin (Liberation Sans), which is the family the dialog lists.
#include <QFont>

#include "platform/Canvas.h"

namespace tolv {

// The font the dialog opens on: the family the canvas really draws, the size and the style.
QFont DialogFontFor(const FontSpec& font);

// The document font after the dialog answered `chosen`: the face keeps the
// user's name while the dialog's family is the one that name resolves to;
// size from the dialog (1..largestSize); style and colour stay the document's.
FontSpec ChosenFont(const FontSpec& initial, const QFont& chosen, int largestSize);

}  // namespace tolv
