#pragma once
// Times of day and dates as the program shows them, in the process-wide
// formats of common/FormatSettings.h.
#include <chrono>
#include <cstdint>
#include <string>

namespace tolv {

struct TimeOfDay {
  int hours = 0;    // 0..23
  int minutes = 0;  // 0..59
  int seconds = 0;  // 0..59
  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

// A count of seconds as a time of day: 0:00:00 for n <= 0, hours capped at 23.
TimeOfDay SecondsToTime(std::int64_t n);
// The time in the long time format: h, n and s are hours, minutes and seconds
// (doubled: two digits), ':' is the time separator, any other character stays.
std::string TimeToStr(const TimeOfDay& time);

int YearOf(std::chrono::year_month_day date);

}  // namespace tolv
