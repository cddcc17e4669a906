#pragma once
// Records of a work file and the services a print job talks to, on a clock
// that the message pump moves on, so the wait after a job takes no time.
#include <string>
#include <string_view>

#include "report/ReportRecord.h"
#include "support/DrivenClock.h"
#include "support/RecordingServices.h"

namespace tolv::testing {

inline ReportRecord Cell(std::string_view text, int chars, int linesAfter = 0) {
  ReportRecord r;
  r.kind = 'T';
  r.setP(6, static_cast<std::uint8_t>(chars));
  r.setP(7, static_cast<std::uint8_t>(linesAfter));
  r.setText(text);
  return r;
}

inline ReportRecord Feed(int lines) {
  ReportRecord r;
  r.kind = 'L';
  r.setP(2, static_cast<std::uint8_t>(lines));
  return r;
}

class PumpedClockServices : public RecordingServices {
public:
  void processMessages() override {
    RecordingServices::processMessages();
    clock.advance(5);
  }
  DrivenClock clock;
};

}  // namespace tolv::testing
