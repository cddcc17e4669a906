/*
 * Keeps each named window's placement as one comma-joined value in the FormParams section of the
 * placement file, under the window's name. Both calls do nothing unless placement saving is
 * enabled and the form has a name. save writes top, left, height and width in the same order that
 * restore reads them.
 */
#include "viewer/settings/PlacementFile.h"

#include "common/ParseInt.h"
#include "common/Tokens.h"
#include "viewer/settings/AppSettings.h"
#include "viewer/settings/IniSettings.h"

namespace tolv {

namespace {

constexpr std::string_view kSection = "FormParams";

bool Kept(const FormPlacement& form) {
  return Settings().savePlacementEnabled && !form.name.empty();
}

}  // namespace

// Runs of commas count as one.
bool PlacementFile::restore(FormPlacement& form) {
  if (!Kept(form)) return false;
  std::string text =
      ReadIniString("", Settings().formPlacementFile, kSection, "-1,-1,-1,-1", form.name);
  // A missing key reads as the all -1 default, so it fails here and leaves the form unchanged.
  const int top = ParseIntOr(NextToken(text, ','), -1);
  if (top < 0) return false;
  form.top = top;
  form.left = ParseIntOr(NextToken(text, ','), form.left);
  form.height = ParseIntOr(NextToken(text, ','), form.height);
  form.width = ParseIntOr(NextToken(text, ','), form.width);
  return true;
}

void PlacementFile::save(const FormPlacement& form) {
  if (!Kept(form)) return;
  const std::string value = std::to_string(form.top) + "," + std::to_string(form.left) + "," +
                            std::to_string(form.height) + "," + std::to_string(form.width);
  WriteIniString("", Settings().formPlacementFile, kSection, value, form.name);
}

}  // namespace tolv
