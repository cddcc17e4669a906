#pragma once
// Opening a document or web address with the desktop's program for it.
#include <string_view>

namespace tolv {

// Starts xdg-open on the file without waiting for it: the name without folder
// is the document and its folder the working directory (a name without an
// existing folder, such as a web address, goes as it is). xdg-open takes no
// arguments for the document and the desktop decides how its window shows, so
// parameters and show are not used. Returns 0 when xdg-open started (the shell's
// "above 32"), otherwise the errno of the failure, e.g. ENOENT without xdg-open.
int ShellOpen(std::string_view file, std::string_view parameters = {}, int show = 0);

}  // namespace tolv
