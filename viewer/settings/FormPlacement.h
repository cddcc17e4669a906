#pragma once
// Where a window sits on the screen, kept in FormPlacementFile under the
// window's name as "Top,Left,Height,Width" in screen pixels. Works on plain
// numbers; the window code copies them to and from its window.
#include <optional>
#include <string>

#include "platform/Canvas.h"

namespace tolv {

struct FormPlacement {
  int top = 0, left = 0, height = 0, width = 0;  // screen pixels
  std::string name;                             // the window's component name: the key
  friend bool operator==(const FormPlacement&, const FormPlacement&) = default;
};

struct ScreenInfo {
  int width = 0, height = 0;  // the whole desktop, pixels
  std::optional<Rect> workArea;  // without task bars; nothing when the query failed
};

// With restore and saving enabled, a stored placement whose Top is 0 or more
// gives Top and whichever of Left, Height and Width are numbers. When nothing
// is applied and fitWhenMissing is set, the form is fitted to the screen.
void RestoreFormPlacement(FormPlacement& form, const ScreenInfo& screen, bool restore,
                          bool fitWhenMissing);
// Stores the placement when saving is enabled.
void SaveFormPlacement(const FormPlacement& form);
// Screens 640 pixels wide or less: the form takes the work area (the whole
// desktop when the query failed); wider screens: CenterFormInWorkArea.
void FitFormToScreen(FormPlacement& form, const ScreenInfo& screen);
// Centres the form in the work area's size, measured from the screen origin.
void CenterFormInWorkArea(FormPlacement& form, const ScreenInfo& screen);

}  // namespace tolv
