#pragma once
// Where the program and the family's shared settings live on this machine.
#include <string>

namespace tolv {

// The family's settings folder, in place of the Windows folder:
// $XDG_CONFIG_HOME/tolv/, else ~/.config/tolv/; ends in '/'; empty when
// neither variable names a folder. The folder is not created.
std::string WindowsDir();
// The full path of the running program; empty when it cannot be found.
std::string ProgramPath();

}  // namespace tolv
