/*
 * Formats a date by walking the process-wide short date format in runs of one letter, case
 * ignored, so each run is emitted once. Today and the time now both come from a single localtime_r
 * reading.
 */
#include "common/DateText.h"

#include <cctype>
#include <ctime>

#include "common/FormatSettings.h"

namespace tolv {

namespace {

// Counts the characters from `at` that repeat its letter, case ignored; the result is always at
// least 1.
std::size_t RunLength(const std::string& format, std::size_t at) {
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  std::size_t n = 1;
  while (at + n < format.size() && lower(format[at + n]) == lower(format[at])) ++n;
  return n;
}

// Left-pads with zeros up to width; a longer number is never cut.
std::string Padded(int value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

}  // namespace

std::string DateToStr(std::chrono::year_month_day date) {
  const std::string& format = Formats().shortDateFormat;
  const int day = static_cast<int>(static_cast<unsigned>(date.day()));
  const int month = static_cast<int>(static_cast<unsigned>(date.month()));
  const int year = static_cast<int>(date.year());
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
    const std::size_t run = RunLength(format, i);
    // With "dd/mm/yyyy", day 5 and month 3 print "05" and "03"; a single d or m would print "5"
    // and "3".
    if (letter == 'd') out += Padded(day, run >= 2 ? 2 : 1);
    else if (letter == 'm') out += Padded(month, run >= 2 ? 2 : 1);
    else if (letter == 'y') out += run >= 3 ? Padded(year, 4) : Padded(year % 100, 2);
    else {
      // Any other run is copied unchanged, except that each '/' becomes the configured date
      // separator.
      for (std::size_t k = 0; k < run; ++k) out += format[i] == '/' ? Formats().dateSeparator : format[i];
    }
    i += run;
  }
  return out;
}

namespace {

// localtime_r fills a local copy, so the reading does not share the static buffer std::localtime
// returns.
std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return local;
}

}  // namespace

TimeOfDay LocalTimeOfDay() {
  const std::tm local = LocalNow();
  return {local.tm_hour, local.tm_min, local.tm_sec};
}

std::chrono::year_month_day LocalToday() {
  const std::tm local = LocalNow();
  // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
  return std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                     std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                     std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

}  // namespace tolv
