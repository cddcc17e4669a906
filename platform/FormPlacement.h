#pragma once
// Where a window sits on the screen, as plain numbers the window code copies
// to and from its window. The placements themselves are kept by whatever store
// the program registered at start-up.
#include <optional>
#include <string>

#include "common/ScopedRegistration.h"
#include "platform/Canvas.h"

namespace tolv {

struct FormPlacement {
  int top = 0, left = 0, height = 0, width = 0;  // screen pixels
  std::string name;                              // the window's component name: the key
  friend bool operator==(const FormPlacement&, const FormPlacement&) = default;
};

struct ScreenInfo {
  int width = 0, height = 0;     // the whole desktop, pixels
  std::optional<Rect> workArea;  // without task bars; nothing when the query failed
};

// Keeps the placements of the program's windows.
class PlacementStore {
public:
  virtual ~PlacementStore() = default;
  // Applies the stored placement of form.name; false when none applies.
  virtual bool restore(FormPlacement& form) = 0;
  virtual void save(const FormPlacement& form) = 0;
};

// Installs the store (not owned; nullptr: nothing is stored). Returns the previous one.
PlacementStore* RegisterPlacementStore(PlacementStore* store);
using PlacementStoreRegistration = ScopedRegistration<PlacementStore, RegisterPlacementStore>;

// With restore set, the store's placement is applied. When nothing is applied
// and fitWhenMissing is set, the form is fitted to the screen.
void RestoreFormPlacement(FormPlacement& form, const ScreenInfo& screen, bool restore,
                          bool fitWhenMissing);
void SaveFormPlacement(const FormPlacement& form);
// Screens 640 pixels wide or less: the form takes the work area (the whole
// desktop when the query failed); wider screens: CenterFormInWorkArea.
void FitFormToScreen(FormPlacement& form, const ScreenInfo& screen);
// Centres the form in the work area's size, measured from the screen origin.
void CenterFormInWorkArea(FormPlacement& form, const ScreenInfo& screen);

}  // namespace tolv
