#pragma once
// The program's own temporary folder, where the work file lives.
#include <string>

namespace tolv {

// <program folder>/temp/<program name>/, or when that cannot be made,
// WindowsDir() + "temp/<program name>/"; with create the folder and its
// missing parents are made. Empty when neither exists as a folder we may
// write in.
std::string GetTempFolder(bool create);
// Where work files go: TempFolder, or when none could be made the last folder
// tried, so that a load can say which folder it could not make and why.
std::string WorkFolder();
// Deletes TempFolder with everything in it; true when it is gone or was never
// set. Names beginning with '.' are kept, and keep the folder.
bool RemoveTempFolder();

}  // namespace tolv
