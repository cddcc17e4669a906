#include "platform/ShellOpen.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

extern char** environ;

namespace tolv {

namespace {

// How the child starts: in a session of its own, so it outlives our terminal,
// with default signal handling whatever we ignore or block.
class SpawnSetup {
public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    posix_spawnattr_setflags(&attributes_,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
  }
  ~SpawnSetup() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
  posix_spawn_file_actions_t* actions() { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

// Reaps the child once it ends, so it leaves no zombie behind.
void ReapLater(pid_t pid) {
  try {
    std::thread([pid] {
      while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (...) {
  }
}

}  // namespace

int ShellOpen(std::string_view file, std::string_view /*parameters*/, int /*show*/) {
  if (file.empty()) return ENOENT;
  namespace fs = std::filesystem;
  const fs::path path{std::string(file)};
  std::string document(file);
  SpawnSetup setup;
  std::error_code ec;
  if (path.has_parent_path() && fs::is_directory(path.parent_path(), ec)) {
    document = path.has_filename() ? path.filename().string() : ".";
    if (int rc = posix_spawn_file_actions_addchdir_np(setup.actions(), path.parent_path().c_str()))
      return rc;
  }
  // A name beginning with '-' must not read as an option.
  if (document.front() == '-') document = "./" + document;
  // Our own descriptors (the single-instance lock among them) stay with us.
  if (int rc = posix_spawn_file_actions_addclosefrom_np(setup.actions(), 3)) return rc;

  std::string program = "xdg-open";
  char* argv[] = {program.data(), document.data(), nullptr};
  pid_t pid = 0;
  if (int rc = posix_spawnp(&pid, program.c_str(), setup.actions(), setup.attributes(), argv,
                           environ))
    return rc;
  ReapLater(pid);
  return 0;
}

}  // namespace tolv
