#pragma once
// Dates in the process-wide short date format (common/FormatSettings.h).
#include <chrono>
#include <string>

#include "common/DateTime.h"

namespace tolv {

// d and m are day and month (doubled: two digits), yyyy the year in four
// digits and yy in two; '/' is the date separator; other characters stay.
std::string DateToStr(std::chrono::year_month_day date);

// Today and the time now on the local clock.
std::chrono::year_month_day LocalToday();
TimeOfDay LocalTimeOfDay();

}  // namespace tolv
