#pragma once
// What the windows and the page canvases need to know about the screen.
#include "platform/FormPlacement.h"

class QWidget;

namespace tolv {

// The primary screen's logical resolution; 96 without a screen.
int ScreenDpi();

// The screen the window is on (the primary one before it is shown); empty
// sizes and no work area without a screen.
ScreenInfo ScreenOf(const QWidget& window);

}  // namespace tolv
