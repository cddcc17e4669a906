#pragma once
// The files that belong to the program: its settings and window placements
// beside it, or in the family's settings folder when its folder is read-only
// (an installed copy), and its help page beside it.
#include <string>
#include <string_view>

namespace tolv {

// The program's path without its extension, plus the extension, in the
// program's folder when that folder is writable, otherwise in WindowsDir()
// (created when missing). Linux names keep their case.
std::string ProgramSettingsFile(std::string_view programPath, std::string_view extension);
// The help page installed with the program: its path without extension +
// ".html"; when that is missing and <prefix>/share/doc/<name>/<name>.html
// exists (the program installed in <prefix>/bin), that one.
std::string ProgramHelpFile(std::string_view programPath);

}  // namespace tolv
