#include "viewer/qt/ViewerServices.h"

#include "viewer/settings/AppSettings.h"

namespace tolv {

// Read when asked: the title and provider change once the window has started.
ProgramFacts ViewerServices::programFacts() {
  const AppSettings& s = Settings();
  return {s.applicationTitle, s.programPath, s.errorSoundFile, s.providerId};
}

}  // namespace tolv
