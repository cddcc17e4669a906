/*
 * Keeps window placements as "top,left,height,width" under the window's name in the FormParams
 * section of the placement file. When no placement is stored, a window is fitted or centred
 * instead. RestoreFormPlacement tries the stored value first and falls back to FitFormToScreen,
 * which fills the work area on small screens and otherwise centres the window.
 */
#include "viewer/settings/FormPlacement.h"

#include "common/ParseInt.h"
#include "common/Tokens.h"
#include "viewer/settings/AppSettings.h"
#include "viewer/settings/IniSettings.h"

namespace tolv {

namespace {

constexpr std::string_view kSection = "FormParams";

Rect WorkAreaOf(const ScreenInfo& screen) {
  // A failed work-area query falls back to the whole desktop, measured from the origin.
  return screen.workArea.value_or(Rect{0, 0, screen.width, screen.height});
}

// A stored placement with a Top of 0 or more; runs of commas count as one.
bool ApplyStored(FormPlacement& form) {
  // The default "-1,-1,-1,-1" makes a missing key fail the top test below.
  std::string text = ReadIniString("", Settings().formPlacementFile, kSection, "-1,-1,-1,-1", form.name);
  const int top = ParseIntOr(NextToken(text, ','), -1);
  // A negative or non-numeric top rejects the whole entry; for example "-1,10,20,30" leaves the
  // form unchanged.
  if (top < 0) return false;
  form.top = top;
  // Any later field that is not a number keeps the form's current value.
  form.left = ParseIntOr(NextToken(text, ','), form.left);
  form.height = ParseIntOr(NextToken(text, ','), form.height);
  form.width = ParseIntOr(NextToken(text, ','), form.width);
  return true;
}

}  // namespace

void RestoreFormPlacement(FormPlacement& form, const ScreenInfo& screen, bool restore,
                          bool fitWhenMissing) {
  const bool read = restore && Settings().savePlacementEnabled && !form.name.empty();
  if (read && ApplyStored(form)) return;
  if (fitWhenMissing) FitFormToScreen(form, screen);
}

void SaveFormPlacement(const FormPlacement& form) {
  if (!Settings().savePlacementEnabled || form.name.empty()) return;
  const std::string value = std::to_string(form.top) + "," + std::to_string(form.left) + "," +
                            std::to_string(form.height) + "," + std::to_string(form.width);
  WriteIniString("", Settings().formPlacementFile, kSection, value, form.name);
}

void FitFormToScreen(FormPlacement& form, const ScreenInfo& screen) {
  // A screen wider than 640 pixels keeps the form's size and only centres it.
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
  // The offsets ignore the area's own top and left. For example, an area 700 high and a form 500
  // high give top 100.
  form.top = (area.bottom - area.top - form.height) / 2;
  form.left = (area.right - area.left - form.width) / 2;
}

}  // namespace tolv
