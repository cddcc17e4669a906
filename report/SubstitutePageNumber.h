#pragma once
// The page-number escape of a cell text: the first "$#" and the code letter
// after it become the page number when the letter is 'P', the letter itself
// otherwise. The screen and export pass the report page, printing the sheet
// number within the job.
#include <cstdint>
#include <string>
#include <string_view>

namespace tolv {

// Only the first escape is replaced; the result is cut at 255 bytes. The
// number carries the process's thousands separator.
std::string SubstitutePageNumber(std::string_view text, std::int64_t page);

}  // namespace tolv
