/*
 * Runs a program without a shell through posix_spawnp. Standard input comes from /dev/null, and
 * output and error share one pipe whose read end the parent keeps non-blocking. Poll drains the
 * pipe and reaps the child with WNOHANG, recording ended_ and exitCode_. WaitForEnd repeats Poll
 * between short sleeps and message pumps, and EndLate escalates from SIGTERM to SIGKILL. The
 * destructor calls EndLate, so a started child is reaped before the pipe closes.
 */
#include "platform/ChildProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "common/Clock.h"
#include "common/Services.h"

extern char** environ;

namespace tolv {

ChildProgram::ChildProgram(const std::vector<std::string>& argv) {
  if (argv.empty()) return;
  int fds[2];
  // O_CLOEXEC keeps both pipe ends out of other programs this process starts; the dup2 onto 1 and
  // 2 gives the child its own copies without the flag.
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  // Closes every other inherited descriptor, from 3 upward, in the child.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  // posix_spawnp takes char* arguments, so a copy supplies writable strings.
  std::vector<std::string> args = argv;
  std::vector<char*> pointers;
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  pid_t pid = 0;
  const bool started = posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (!started) {
    ::close(fds[0]);
    return;
  }
  pid_ = pid;
  out_ = fds[0];
  ::fcntl(out_, F_SETFL, ::fcntl(out_, F_GETFL) | O_NONBLOCK);
}

ChildProgram::~ChildProgram() {
  EndLate();
  if (out_ >= 0) ::close(out_);
}

void ChildProgram::Drain() {
  char buffer[4096];
  for (;;) {
    // Stops on end of file or on any error other than EINTR, including EAGAIN when the pipe is
    // empty. Bytes past kMaxOutput are read but not kept: with 1048000 held and 4096 read, only
    // 576 are appended.
    const ssize_t n = ::read(out_, buffer, sizeof buffer);
    // Read on past the limit, so a talkative program is not blocked, but keep no more.
    if (n > 0) output_.append(buffer, std::min(static_cast<std::size_t>(n), kMaxOutput - output_.size()));
    else if (n < 0 && errno == EINTR) continue;
    else return;
  }
}

bool ChildProgram::Poll() {
  if (!Started() || ended_) return true;
  // Draining first lets a child blocked on a full pipe go on and exit; the second Drain picks up
  // what it wrote last.
  Drain();
  int status = 0;
  const pid_t done = ::waitpid(pid_, &status, WNOHANG);
  if (done != pid_) return false;
  ended_ = true;
  // A child ended by a signal gets -1.
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  Drain();
  return true;
}

void ChildProgram::Stop() {
  if (Started() && !ended_) ::kill(pid_, SIGTERM);
}

bool ChildProgram::WaitForEnd(std::uint64_t timeoutMs) {
  // With timeoutMs 0 the deadline has already passed, so the first Poll that fails leads straight
  // to EndLate.
  const std::uint64_t deadline = SteadyMilliseconds() + timeoutMs;
  while (!Poll()) {
    if (SteadyMilliseconds() >= deadline) {
      EndLate();
      return false;
    }
    SleepMilliseconds(10);
    PumpMessages();
  }
  return true;
}

void ChildProgram::EndLate() {
  constexpr std::uint64_t kGraceMs = 1000;
  if (!Started() || ended_) return;
  Stop();
  // Polls every 10 ms for about a second, without pumping messages, before SIGKILL.
  const std::uint64_t kill = SteadyMilliseconds() + kGraceMs;
  while (!Poll()) {
    if (SteadyMilliseconds() >= kill) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      // After SIGKILL this blocks until the child is gone, retrying only when a signal interrupts
      // it.
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      ended_ = true;
      exitCode_ = -1;
      return;
    }
    SleepMilliseconds(10);
  }
}

// An empty PATH entry means the current folder. With "/usr/bin::/bin" the checks are
// /usr/bin/name, ./name and /bin/name.
bool ProgramOnPath(const std::string& name) {
  const char* path = ::getenv("PATH");
  if (path == nullptr || name.empty()) return false;
  std::string_view rest(path);
  for (;;) {
    const auto colon = rest.find(':');
    std::string folder(rest.substr(0, colon));
    if (folder.empty()) folder = ".";
    const std::string candidate = folder + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

}  // namespace tolv
