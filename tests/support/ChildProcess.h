#pragma once
// Runs a program as a process of its own for a test: its environment, its
// output into two files, and what it ended with.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/ScratchFolder.h"

extern char** environ;

namespace tolv::testing {

struct Outcome {
  int code = -1;   // exit code, -1 when ended by a signal
  int signal = 0;  // the signal that ended it
  std::string out, err;
};

// This process's environment with the NAME=value entries given in place of its own.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& entries) {
  std::vector<std::string> env = entries;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const std::string& x : entries) replaced = replaced || x.starts_with(name);
    if (!replaced) env.push_back(entry);
  }
  return env;
}

// Starts argv (looked up on PATH) with its output into outPath and errPath; its
// file writes fail past fileSizeLimit bytes (as on a full disk).
inline pid_t StartProcess(std::vector<std::string> argv, std::vector<std::string> env,
                          const std::string& outPath, const std::string& errPath,
                          rlim_t fileSizeLimit = RLIM_INFINITY) {
  std::vector<char*> args, envp;
  for (auto& a : argv) args.push_back(a.data());
  for (auto& e : env) envp.push_back(e.data());
  args.push_back(nullptr);
  envp.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    if (fileSizeLimit != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
    ::execvpe(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  return pid;
}

inline Outcome WaitProcess(pid_t pid, const std::string& outPath, const std::string& errPath) {
  Outcome o;
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
    if (WIFEXITED(status)) o.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
  }
  o.out = ScratchFolder::read(outPath);
  o.err = ScratchFolder::read(errPath);
  return o;
}

}  // namespace tolv::testing
