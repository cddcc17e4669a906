#pragma once
// A stand-in for a desktop helper (xdg-email, a log viewer) first on PATH: it
// writes its arguments, one a line, to <name>.args in its folder and exits
// with the code in <name>.exit (0 when that file is missing).
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace tolv::testing {

class StandInProgram {
public:
  StandInProgram(const ScratchFolder& scratch, const std::string& name)
      : scratch_(scratch), folder_(scratch.path("bin/")), name_(name), onPath_("PATH", folder_ + ":/usr/bin:/bin") {
    std::filesystem::create_directories(folder_);
    const std::string record = folder_ + name + ".args";
    path_ = scratch.write("bin/" + name,
                          "#!/bin/sh\n"
                          "printf '%s\\n' \"$@\" > '" + record + ".part'\n"
                          "mv '" + record + ".part' '" + record + "'\n"
                          "[ -f '" + folder_ + name + ".exit' ] && exit \"$(cat '" + folder_ + name + ".exit')\"\n"
                          "exit 0\n");
    ::chmod(path_.c_str(), 0755);
  }

  const std::string& path() const { return path_; }
  void exitWith(int code) const { scratch_.write("bin/" + name_ + ".exit", std::to_string(code)); }
  // The arguments of the last run, one a line; empty before one.
  std::string arguments() const { return ScratchFolder::read(folder_ + name_ + ".args"); }
  void forget() const { std::remove((folder_ + name_ + ".args").c_str()); }

private:
  const ScratchFolder& scratch_;
  std::string folder_, name_, path_;
  // Only the stand-in's folder and the system's own.
  ScopedEnvironment onPath_;
};

}  // namespace tolv::testing
