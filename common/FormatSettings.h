#pragma once
// The process-wide number, date and time formats that every formatted number,
// date and time of the program follows. The family's settings file may change
// them at start-up.
#include <string>

namespace tolv {

struct FormatSettings {
  char decimalSeparator = ',';
  char thousandSeparator = '.';
  char dateSeparator = '/';
  char timeSeparator = ':';
  std::string shortDateFormat = "dd/mm/yyyy";
  std::string longTimeFormat = "hh:nn:ss";
  std::string currencyString;
};

// The one value the whole process reads and the settings code writes.
FormatSettings& Formats();

}  // namespace tolv
