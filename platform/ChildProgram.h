#pragma once
// A helper program found on PATH, started without a shell and watched while
// the caller keeps the user interface alive. Standard output and error are
// collected together; standard input is /dev/null.
#include <string>
#include <sys/types.h>
#include <vector>

namespace tolv {

class ChildProgram {
public:
  // Starts argv; Started() is false when it could not start.
  explicit ChildProgram(const std::vector<std::string>& argv);
  // Stops a program still running and reaps it.
  ~ChildProgram();
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  bool Started() const { return pid_ > 0; }
  // Collects output and answers whether the program has ended; never blocks.
  bool Poll();
  // Exit code once ended: -1 when it did not end normally.
  int ExitCode() const { return exitCode_; }
  const std::string& Output() const { return output_; }
  // Asks a running program to stop (SIGTERM).
  void Stop();

private:
  void Drain();

  pid_t pid_ = -1;
  int out_ = -1;
  bool ended_ = false;
  int exitCode_ = -1;
  std::string output_;
};

// True when PATH holds an executable file of that name.
bool ProgramOnPath(const std::string& name);

}  // namespace tolv
