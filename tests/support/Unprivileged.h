#pragma once
// Runs a piece of a test where file permissions bind: in a child process, as
// the user nobody when the tests run as root (root reads and writes
// anything). The files it touches must be reachable by that user.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace tolv::testing {

// What `work` answered in the child, or "(no answer)" when it could not run.
inline std::string Unprivileged(const std::function<std::string()>& work) {
  int pipe[2];
  if (::pipe(pipe) != 0) return "(no answer)";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe[0]);
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(2);
    const std::string answer = work();
    (void)!::write(pipe[1], answer.data(), answer.size());
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string answer;
  char bytes[512];
  for (ssize_t n; (n = ::read(pipe[0], bytes, sizeof bytes)) > 0;) answer.append(bytes, static_cast<std::size_t>(n));
  ::close(pipe[0]);
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "(no answer)";
  return answer;
}

}  // namespace tolv::testing
