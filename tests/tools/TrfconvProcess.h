#pragma once
// Runs the built trfconv as a process of its own, with a scratch settings
// folder and TMPDIR, and collects its exit and output.
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"

namespace tolv::testing {

class TrfconvProcess {
public:
  // config/ and tmp/ in the scratch folder become its settings and temporary folders.
  explicit TrfconvProcess(const ScratchFolder& scratch) : scratch_(scratch) {}

  // Starts trfconv with the arguments; its file writes fail past fileSizeLimit
  // bytes (as on a full disk).
  pid_t Start(std::vector<std::string> args, rlim_t fileSizeLimit = RLIM_INFINITY) const {
    args.insert(args.begin(), TRFCONV_PATH);
    return StartProcess(std::move(args), Environment(), scratch_.path("stdout"), scratch_.path("stderr"),
                        fileSizeLimit);
  }

  Outcome Wait(pid_t pid) const { return WaitProcess(pid, scratch_.path("stdout"), scratch_.path("stderr")); }

  Outcome Run(std::vector<std::string> args, rlim_t fileSizeLimit = RLIM_INFINITY) const {
    return Wait(Start(std::move(args), fileSizeLimit));
  }

  // Runs it as a user whom file permissions bind: as nobody when the tests run
  // as root (the scratch folder must then be open to all).
  Outcome RunUnprivileged(std::vector<std::string> args) const {
    args.insert(args.begin(), TRFCONV_PATH);
    if (::geteuid() == 0)
      args.insert(args.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    return Wait(StartProcess(std::move(args), Environment(), scratch_.path("stdout"), scratch_.path("stderr")));
  }

private:
  std::vector<std::string> Environment() const {
    return EnvironmentWith({"XDG_CONFIG_HOME=" + scratch_.path("config"), "TMPDIR=" + scratch_.path("tmp"),
                            "QT_QPA_PLATFORM=offscreen"});
  }

  const ScratchFolder& scratch_;
};

}  // namespace tolv::testing
