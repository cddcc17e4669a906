/*
 * Keeps one process-wide placement store as a plain pointer and routes restore and save through
 * it, doing nothing while none is registered. Fitting and centring use the screen's work area, or
 * the whole desktop when that is unknown.
 */
#include "platform/FormPlacement.h"

namespace tolv {

namespace {

PlacementStore* registered = nullptr;

Rect WorkAreaOf(const ScreenInfo& screen) {
  return screen.workArea.value_or(Rect{0, 0, screen.width, screen.height});
}

}  // namespace

PlacementStore* RegisterPlacementStore(PlacementStore* store) {
  PlacementStore* previous = registered;
  registered = store;
  return previous;
}

void RestoreFormPlacement(FormPlacement& form, const ScreenInfo& screen, bool restore,
                          bool fitWhenMissing) {
  // Fitting happens only when restore is off, no store is set, or the store applied nothing.
  if (restore && registered && registered->restore(form)) return;
  if (fitWhenMissing) FitFormToScreen(form, screen);
}

void SaveFormPlacement(const FormPlacement& form) {
  if (registered) registered->save(form);
}

void FitFormToScreen(FormPlacement& form, const ScreenInfo& screen) {
  if (screen.width > 640) {
    CenterFormInWorkArea(form, screen);
    return;
  }
  const Rect area = WorkAreaOf(screen);
  form.top = area.top;
  form.left = area.left;
  form.height = area.bottom - area.top;
  form.width = area.right - area.left;
}

void CenterFormInWorkArea(FormPlacement& form, const ScreenInfo& screen) {
  const Rect area = WorkAreaOf(screen);
  // The area's own top and left are not added: a 1000-wide area starting at 100 with an 800-wide
  // form gives left 100, not 200.
  form.top = (area.bottom - area.top - form.height) / 2;
  form.left = (area.right - area.left - form.width) / 2;
}

}  // namespace tolv
