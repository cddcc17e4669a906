/*
 * Runs real commands through ChildProgram and checks what it reports. Poll returns true once the
 * program has ended, or at once for one that never started. ExitCode then gives the program's
 * code, or -1 when it did not start, was stopped with Stop, or was ended by WaitForEnd running out
 * of time. Output holds standard output and standard error together, up to
 * ChildProgram::kMaxOutput bytes. ProgramOnPath searches PATH for an executable file of that name.
 */
#include "platform/ChildProgram.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::ScopedEnvironment;
using testing::ScratchFolder;

// Polls every 5 ms until the program has ended, then returns its code.
int WaitForEnd(ChildProgram& p) {
  while (!p.Poll()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return p.ExitCode();
}

TEST(ChildProgram, CollectsOutputAndErrorAndTheExitCode) {
  ChildProgram p({"sh", "-c", "echo uno; echo dos >&2; exit 3"});
  ASSERT_TRUE(p.Started());
  EXPECT_EQ(WaitForEnd(p), 3);
  EXPECT_EQ(p.Output(), "uno\ndos\n");
}

TEST(ChildProgram, MissingProgramDoesNotStart) {
  ChildProgram p({"no-existe-este-programa-tolv"});
  EXPECT_FALSE(p.Started());
  EXPECT_TRUE(p.Poll());
  EXPECT_EQ(p.ExitCode(), -1);
}

TEST(ChildProgram, StoppedProgramEndsAbnormally) {
  ChildProgram p({"sleep", "30"});
  ASSERT_TRUE(p.Started());
  EXPECT_FALSE(p.Poll());
  p.Stop();
  EXPECT_EQ(WaitForEnd(p), -1);
}

TEST(ChildProgram, LateProgramIsEndedEvenWhenItIgnoresTerm) {
  struct Case {
    std::vector<std::string> argv;
  };
  const std::vector<Case> cases = {
      {{"sleep", "30"}},
      {{"sh", "-c", "trap '' TERM; while :; do sleep 1; done"}},
  };
  for (const Case& c : cases) {
    ChildProgram p(c.argv);
    ASSERT_TRUE(p.Started());
    const auto start = std::chrono::steady_clock::now();
    // After 100 ms WaitForEnd gives up and ends the program. The second case ignores SIGTERM, yet
    // the whole call stays well under 10 seconds.
    EXPECT_FALSE(p.WaitForEnd(100)) << c.argv.back();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(p.Poll());
    EXPECT_EQ(p.ExitCode(), -1);
  }
}

TEST(ChildProgram, KeepsAtMostOneMebibyteOfOutput) {
  // 3,000,000 bytes is more than the limit, so Output stops at kMaxOutput while the program still
  // ends with code 0.
  ChildProgram p({"head", "-c", "3000000", "/dev/zero"});
  ASSERT_TRUE(p.WaitForEnd(20'000));
  EXPECT_EQ(p.ExitCode(), 0);
  EXPECT_EQ(p.Output().size(), ChildProgram::kMaxOutput);
}

TEST(ProgramOnPath, FindsOnlyExecutableFiles) {
  ScratchFolder bin;
  ::chmod(bin.write("herramienta", "#!/bin/sh\n").c_str(), 0755);
  bin.write("texto", "no ejecutable");
  // The missing first directory is passed over; a file without the execute bit and an empty name
  // are not found.
  const ScopedEnvironment path("PATH", "/no/existe:" + bin.dir());
  EXPECT_TRUE(ProgramOnPath("herramienta"));
  EXPECT_FALSE(ProgramOnPath("texto"));
  EXPECT_FALSE(ProgramOnPath("nada"));
  EXPECT_FALSE(ProgramOnPath(""));
}

}  // namespace
}  // namespace tolv
