#pragma once
// The viewer's window placements, kept in FormPlacementFile under the window's
// name as "Top,Left,Height,Width" while saving placements is enabled.
#include "platform/FormPlacement.h"

namespace tolv {

class PlacementFile : public PlacementStore {
public:
  // A stored placement whose Top is 0 or more gives Top and whichever of
  // Left, Height and Width are numbers.
  bool restore(FormPlacement& form) override;
  void save(const FormPlacement& form) override;
};

}  // namespace tolv
