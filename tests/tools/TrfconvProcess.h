#pragma once
// Runs the built trfconv as a process of its own, with a scratch settings
// folder and TMPDIR, and collects its exit and output.
#include <fcntl.h>
#include <signal.h>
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

class TrfconvProcess {
public:
  // config/ and tmp/ in the scratch folder become its settings and temporary folders.
  explicit TrfconvProcess(const ScratchFolder& scratch) : scratch_(scratch) {}

  // Starts trfconv with the arguments; its file writes fail past fileSizeLimit
  // bytes (as on a full disk).
  pid_t Start(std::vector<std::string> args, rlim_t fileSizeLimit = RLIM_INFINITY) const {
    std::vector<std::string> env = {"XDG_CONFIG_HOME=" + scratch_.path("config"),
                                    "TMPDIR=" + scratch_.path("tmp"), "QT_QPA_PLATFORM=offscreen"};
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      if (name != "XDG_CONFIG_HOME" && name != "TMPDIR" && name != "QT_QPA_PLATFORM") env.push_back(entry);
    }
    args.insert(args.begin(), TRFCONV_PATH);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const std::string outPath = scratch_.path("stdout"), errPath = scratch_.path("stderr");

    const pid_t pid = ::fork();
    if (pid == 0) {
      const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      if (fileSizeLimit != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    return pid;
  }

  Outcome Wait(pid_t pid) const {
    Outcome o;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
      if (WIFEXITED(status)) o.code = WEXITSTATUS(status);
      if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
    }
    o.out = ScratchFolder::read(scratch_.path("stdout"));
    o.err = ScratchFolder::read(scratch_.path("stderr"));
    return o;
  }

  Outcome Run(std::vector<std::string> args, rlim_t fileSizeLimit = RLIM_INFINITY) const {
    return Wait(Start(std::move(args), fileSizeLimit));
  }

private:
  const ScratchFolder& scratch_;
};

}  // namespace tolv::testing
