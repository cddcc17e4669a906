#pragma once
// The program's own temporary folder, where the work file lives.
#include <string>

namespace tolv {

// <program folder>/temp/<program name>/, or when that cannot be made,
// WindowsDir() + "temp/<program name>/"; with create the folder and its
// missing parents are made. Empty when neither exists.
std::string GetTempFolder(bool create);
// Deletes TempFolder with everything in it; true when it is gone or was never
// set. Names beginning with '.' are kept, and keep the folder.
bool RemoveTempFolder();

}  // namespace tolv
