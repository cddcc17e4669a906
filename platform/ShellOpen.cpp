#include "platform/ShellOpen.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>

extern char** environ;

namespace tolv {

namespace {

// posix_spawn_file_actions_t released on every way out.
class SpawnActions {
public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }
private:
  posix_spawn_file_actions_t actions_;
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
  SpawnActions actions;
  std::error_code ec;
  if (path.has_parent_path() && fs::is_directory(path.parent_path(), ec)) {
    document = path.has_filename() ? path.filename().string() : ".";
    if (int rc = posix_spawn_file_actions_addchdir_np(actions.get(), path.parent_path().c_str()))
      return rc;
  }
  // A name beginning with '-' must not read as an option.
  if (document.front() == '-') document = "./" + document;
  // Our own descriptors (the single-instance lock among them) stay with us.
  if (int rc = posix_spawn_file_actions_addclosefrom_np(actions.get(), 3)) return rc;

  std::string program = "xdg-open";
  char* argv[] = {program.data(), document.data(), nullptr};
  pid_t pid = 0;
  if (int rc = posix_spawnp(&pid, program.c_str(), actions.get(), nullptr, argv, environ)) return rc;
  ReapLater(pid);
  return 0;
}

}  // namespace tolv
