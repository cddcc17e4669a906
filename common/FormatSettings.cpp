/*
 * Keeps the one FormatSettings, built on first call and shared by every caller.
 */
#include "common/FormatSettings.h"

namespace tolv {

FormatSettings& Formats() {
  static FormatSettings settings;
  return settings;
}

}  // namespace tolv
