#pragma once
// Keeps the placements that a test's windows save, in memory, and is the
// program's placement store while it lives.
#include <vector>

#include "platform/FormPlacement.h"

namespace tolv::testing {

class MemoryPlacementStore : public PlacementStore {
 public:
  // The placement saved last under the form's name.
  bool restore(FormPlacement& form) override {
    ++restores;
    for (auto kept = saved.rbegin(); kept != saved.rend(); ++kept) {
      if (kept->name == form.name) {
        form = *kept;
        return true;
      }
    }
    return false;
  }
  void save(const FormPlacement& form) override { saved.push_back(form); }

  std::vector<FormPlacement> saved;  // in the order they came
  int restores = 0;

 private:
  PlacementStoreRegistration registered_{this};
};

}  // namespace tolv::testing
