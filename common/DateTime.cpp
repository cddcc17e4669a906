/*
 * Turns a count of seconds into a time of day, and prints a time by reading the process-wide long
 * time format one character at a time.
 */
#include "common/DateTime.h"

#include <algorithm>
#include <cctype>

#include "common/FormatSettings.h"

namespace tolv {

TimeOfDay SecondsToTime(std::int64_t n) {
  if (n <= 0) return {};
  // Hours stop at 23 while minutes and seconds stay modulo 60: 90,061 seconds gives 23:01:01.
  return {static_cast<int>(std::min<std::int64_t>(n / 3600, 23)),
          static_cast<int>((n / 60) % 60), static_cast<int>(n % 60)};
}

std::string TimeToStr(const TimeOfDay& time) {
  const std::string& format = Formats().longTimeFormat;
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const int value = letter == 'h' ? time.hours
                      : letter == 'n' ? time.minutes
                      : letter == 's' ? time.seconds
                                      : -1;
    if (value < 0) {
      out.push_back(c == ':' ? Formats().timeSeparator : c);
      continue;
    }
    // A letter followed by the same letter takes two digits and consumes the pair; a tripled
    // letter starts another field.
    const bool twoDigits =
        i + 1 < format.size() && std::tolower(static_cast<unsigned char>(format[i + 1])) == letter;
    if (twoDigits) {
      ++i;
      // Only values below 10 get the leading zero.
      if (value < 10) out.push_back('0');
    }
    out += std::to_string(value);
  }
  return out;
}

int YearOf(std::chrono::year_month_day date) { return static_cast<int>(date.year()); }

}  // namespace tolv
