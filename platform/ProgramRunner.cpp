/*
 * Spawns a program with posix_spawnp, redirecting its standard streams through file actions,
 * optionally reads its standard output from a pipe until end of file, then waits for its exit
 * status. FileActions and Pipe release their resources on scope exit, so every early return frees
 * the actions and closes both pipe ends.
 */
#include "platform/ProgramRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace tolv {

namespace {

class FileActions {
public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

private:
  posix_spawn_file_actions_t actions_;
};

class Pipe {
public:
  // O_CLOEXEC keeps the pipe out of the child except through the explicit dup2 onto descriptor 1.
  Pipe() { ok_ = ::pipe2(fds_, O_CLOEXEC) == 0; }
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool ok() const { return ok_; }
  int readEnd() const { return fds_[0]; }
  int writeEnd() const { return fds_[1]; }
  void closeRead() { closeOne(fds_[0]); }
  void closeWrite() { closeOne(fds_[1]); }

private:
  static void closeOne(int& fd) {
    if (fd >= 0) ::close(fd);
    // Marking the end closed makes a second close harmless, so the destructor can run after
    // closeWrite.
    fd = -1;
  }
  int fds_[2] = {-1, -1};
  bool ok_ = false;
};

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A child killed by a signal yields -1, as does a waitpid error other than EINTR.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int RunProgram(const std::vector<std::string>& argv, std::string* output) {
  if (argv.empty()) return -1;
  Pipe pipe;
  if (!pipe.ok()) return -1;
  FileActions actions;
  posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(actions.get(), 2, "/dev/null", O_WRONLY, 0);
  if (output) posix_spawn_file_actions_adddup2(actions.get(), pipe.writeEnd(), 1);
  else posix_spawn_file_actions_addopen(actions.get(), 1, "/dev/null", O_WRONLY, 0);
  // Our own descriptors (the single-instance lock among them) stay with us.
  posix_spawn_file_actions_addclosefrom_np(actions.get(), 3);

  // posix_spawnp takes non-const char pointers, so a copy of argv supplies writable strings.
  std::vector<std::string> args = argv;
  std::vector<char*> pointers;
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, pointers[0], actions.get(), nullptr, pointers.data(), environ) != 0)
    return -1;
  // The parent must drop its write end, or read would never reach end of file once the child
  // exits.
  pipe.closeWrite();
  if (output) {
    output->clear();
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(pipe.readEnd(), buffer, sizeof buffer);
      if (n > 0) output->append(buffer, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EINTR) break;
    }
  }
  return WaitFor(pid);
}

}  // namespace tolv
