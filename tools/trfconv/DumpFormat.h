#pragma once
// One line of `trfconv dump` per work-file record:
//   page TAB kind+subtype TAB p2,...,p9 TAB text
// The text keeps printable ASCII; a backslash becomes two, and every other
// byte (controls, DEL, everything above 0x7F) becomes \xHH in upper-case hex,
// so a line is plain ASCII without TABs whatever the record holds.
#include <string>
#include <string_view>

#include "report/ReportRecord.h"

namespace tolv {

std::string EscapeDumpText(std::string_view bytes);
// The record's line without its line end, appended to `line`.
void AppendDumpLine(std::string& line, const WorkRecord& record);

}  // namespace tolv
