#include "platform/InstanceLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::ScopedEnvironment;
using testing::ScratchFolder;

// A start in a process of its own: the lock belongs to an open file, so only
// another process shows what a second viewer would see.
bool FirstInChild(const std::string& name) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(IsFirstInstance(name) ? 0 : 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class InstanceLockTest : public ::testing::Test {
protected:
  ScratchFolder runtime;
  ScopedEnvironment runtimeDir{"XDG_RUNTIME_DIR", runtime.dir()};
};

TEST_F(InstanceLockTest, LockFileLivesInTheRuntimeFolder) {
  EXPECT_EQ(InstanceFilePath("TOLVRV_SMPHR"), runtime.path("TOLVRV_SMPHR"));
  ScratchFolder temp;
  ScopedEnvironment tmpdir("TMPDIR", temp.dir());
  ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", std::nullopt);
  const std::string folder = temp.path("tolv-" + std::to_string(::geteuid()));
  EXPECT_EQ(InstanceFilePath("TOLVRV_SMPHR"), folder + "/TOLVRV_SMPHR");
  struct stat st {};
  ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Where others could have made the folder first, or may enter it, it is not
// used: no lock file, no socket, and the start goes on as the first one.
TEST_F(InstanceLockTest, AFolderOthersMayUseIsRefused) {
  namespace fs = std::filesystem;
  ScratchFolder temp;
  ScopedEnvironment tmpdir("TMPDIR", temp.dir());
  ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", std::nullopt);
  const std::string folder = temp.path("tolv-" + std::to_string(::geteuid()));
  const std::string elsewhere = temp.path("elsewhere");
  const struct {
    const char* what;
    std::function<bool()> make;  // false when this user cannot set the case up
  } cases[] = {
      {"open to all", [&] { return ::mkdir(folder.c_str(), 0777) == 0 && ::chmod(folder.c_str(), 0777) == 0; }},
      {"a link", [&] { return ::mkdir(elsewhere.c_str(), 0700) == 0 && ::symlink(elsewhere.c_str(), folder.c_str()) == 0; }},
      {"another user's", [&] { return ::mkdir(folder.c_str(), 0700) == 0 && ::chown(folder.c_str(), 65534, 65534) == 0; }},
  };
  for (const auto& c : cases) {
    fs::remove_all(folder);
    fs::remove_all(elsewhere);
    if (!c.make()) {
      EXPECT_NE(::geteuid(), 0u) << c.what;  // only root can make every case
      continue;
    }
    EXPECT_EQ(InstanceFilePath("TOLVRV_SMPHR"), "") << c.what;
    EXPECT_TRUE(FirstInChild("TOLVRV_SMPHR")) << c.what;
    EXPECT_FALSE(fs::exists(folder + "/TOLVRV_SMPHR")) << c.what;
    EXPECT_FALSE(fs::exists(elsewhere + "/TOLVRV_SMPHR")) << c.what;
  }
  // A runtime folder open to others is passed over for the private one.
  fs::remove_all(folder);
  ScopedEnvironment openRuntime("XDG_RUNTIME_DIR", temp.dir());
  ::chmod(temp.dir().c_str(), 0755);
  EXPECT_EQ(InstanceFilePath("TOLVRV_SMPHR"), folder + "/TOLVRV_SMPHR");
}

TEST_F(InstanceLockTest, SecondStartFailsWhileTheFirstRunsAndSucceedsAfterItCrashed) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const char first = IsFirstInstance("TOLVRV_SMPHR") ? '1' : '0';
    (void)!::write(ready[1], &first, 1);
    ::pause();
    ::_exit(0);
  }
  char first = 0;
  ASSERT_EQ(::read(ready[0], &first, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(first, '1');
  EXPECT_FALSE(FirstInChild("TOLVRV_SMPHR"));
  EXPECT_TRUE(FirstInChild("OTHER_NAME"));

  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_TRUE(FirstInChild("TOLVRV_SMPHR"));
}

TEST_F(InstanceLockTest, AnUnusableLockFileCountsAsFirst) {
  // A folder where the file should be: the lock cannot be taken, the start goes on.
  std::filesystem::create_directory(runtime.path("TOLVRV_SMPHR"));
  EXPECT_TRUE(FirstInChild("TOLVRV_SMPHR"));
  EXPECT_TRUE(FirstInChild("TOLVRV_SMPHR"));
}

}  // namespace
}  // namespace tolv
