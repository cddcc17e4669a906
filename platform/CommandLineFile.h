#pragma once
// The document named on the command line.
#include <string>

namespace tolv {

// Parameters 1..argc-1 joined with one blank each, blanks trimmed at both
// ends, so an unquoted path with blanks that the desktop split into several
// parameters comes back whole (a run of blanks comes back as one). The result
// is not cut at 255 bytes: a longer path cut short would name another file.
std::string GetCommandLineFile(int argc, const char* const* argv);

}  // namespace tolv
