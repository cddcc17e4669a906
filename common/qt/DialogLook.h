#pragma once
// Small helpers the common dialogs share for their look.
#include <QColor>
#include <QWidget>
#include <cstdint>

namespace tolv {

inline const QColor kNavyText(0, 0, 128);
inline const QColor kMaroonText(128, 0, 0);
inline const QColor kGreenText(0, 128, 0);

// Sets the colour a label, button or check box draws its text in while enabled.
void SetTextColour(QWidget* widget, const QColor& colour);
// A dialog's frame: a title and a close button, never minimise or maximise.
inline constexpr Qt::WindowFlags kDialogFrame =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint;
void UseDialogFrame(QWidget& dialog);
// A colour value as the family's programs pass it: 0x00BBGGRR.
QColor FromColourRef(std::int32_t value);

// Gives a component its name and returns it, for member initialisers.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

}  // namespace tolv
