#pragma once
// A helper program found on PATH, started without a shell and watched while
// the caller keeps the user interface alive. Standard output and error are
// collected together, at most kMaxOutput bytes of them; standard input is
// /dev/null.
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tolv {

class ChildProgram {
public:
  static constexpr std::size_t kMaxOutput = 1 << 20;

  // Starts argv; Started() is false when it could not start.
  explicit ChildProgram(const std::vector<std::string>& argv);
  // Ends a program still running (as EndLate does) and reaps it.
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
  // Keeps the user interface alive until the program ends or `timeoutMs`
  // passes; a program still running then is ended with EndLate. False when
  // it was late.
  bool WaitForEnd(std::uint64_t timeoutMs);
  // SIGTERM, and SIGKILL when the program has not ended a second later; reaps it.
  void EndLate();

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
