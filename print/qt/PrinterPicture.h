#pragma once
// The printer the print progress window shows: the desktop theme's when it
// has one, else one drawn here, so the window never shows an empty corner.
#include <QPixmap>

namespace tolv {

// A square picture of `size` pixels.
QPixmap PrinterPicture(int size);

}  // namespace tolv
