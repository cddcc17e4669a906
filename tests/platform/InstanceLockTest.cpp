#include "platform/InstanceLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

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
  ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", std::nullopt);
  const std::string fallback = InstanceFilePath("TOLVRV_SMPHR");
  EXPECT_EQ(std::filesystem::path(fallback).filename(),
            "TOLVRV_SMPHR-" + std::to_string(::getuid()));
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
