/*
 * Shared look helpers for the common dialogs: a text colour set through the widget's palette, the
 * fixed dialog frame flags, and a 0x00BBGGRR colour value turned into a QColor.
 */
#include "common/qt/DialogLook.h"

#include <QPalette>

namespace tolv {

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  // The disabled group keeps the style's grey, so a disabled control looks it.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::WindowText, colour);
    palette.setColor(group, QPalette::ButtonText, colour);
    palette.setColor(group, QPalette::Text, colour);
  }
  widget->setPalette(palette);
}

void UseDialogFrame(QWidget& dialog) { dialog.setWindowFlags(kDialogFrame); }

// Red is the low byte, so 0x00336699 gives red 0x99, green 0x66 and blue 0x33; the top byte is
// ignored.
QColor FromColourRef(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>((v >> 16) & 0xFF));
}

}  // namespace tolv
