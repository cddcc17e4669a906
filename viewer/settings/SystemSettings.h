#pragma once
// The family's shared settings file, tolvsys.ini in WindowsDir(), and the
// number, date and time formats it sets for the whole process.
#include <string>
#include <string_view>

namespace tolv {

inline constexpr std::string_view kSystemIniName = "tolvsys.ini";
// The viewer's application code in the family's files.
inline constexpr std::string_view kViewerCode = "GT";

// Reads the server folder, the error sound, the formats and savePos for the
// application code (sections "aliases", "SOUND" and "SYSTEM" + code) into the
// process-wide values. A missing file or key leaves the value as it was.
void LoadSystemSettings(std::string_view code);

// Sets the process-wide formats: the currency symbol always to empty; the
// short date format only when dateFormat holds a lower-case d, m and y; the
// date and time separators from the first character of their format that is
// no format letter, when there is one; a number separator from the first
// character of its text, when it is not empty.
void ApplyFormatSettings(std::string_view dateFormat, std::string_view timeFormat,
                         std::string_view thousandSeparator, std::string_view decimalSeparator);

// The provider from "setup" / "reportViewprvid" (default 0), stored in Settings().providerId.
int ReadProviderId();

}  // namespace tolv
