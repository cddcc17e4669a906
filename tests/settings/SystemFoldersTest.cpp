/*
 * Checks how the family's settings folder is derived from XDG_CONFIG_HOME and HOME, and how the
 * program's version is read from a file and shortened.
 */
#include <gtest/gtest.h>

#include "common/SystemFolders.h"
#include "common/Version.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::ScopedEnvironment;

TEST(WindowsDir, IsTheFamilysSettingsFolder) {
  ScopedEnvironment home("HOME", "/home/ana");
  {
    ScopedEnvironment config("XDG_CONFIG_HOME", "/srv/config//");
    EXPECT_EQ(WindowsDir(), "/srv/config/tolv/");
  }
  // An empty or relative XDG_CONFIG_HOME is passed over for HOME/.config; with HOME unset as well,
  // there is no folder.
  for (const char* ignored : {"", "relativa/config"}) {
    ScopedEnvironment config("XDG_CONFIG_HOME", ignored);
    EXPECT_EQ(WindowsDir(), "/home/ana/.config/tolv/") << ignored;
  }
  ScopedEnvironment noConfig("XDG_CONFIG_HOME", std::nullopt);
  EXPECT_EQ(WindowsDir(), "/home/ana/.config/tolv/");
  ScopedEnvironment noHome("HOME", std::nullopt);
  EXPECT_EQ(WindowsDir(), "");
}

TEST(Version, OursForTheProgramNoneForOtherFiles) {
  const std::string self = ProgramPath();
  ASSERT_TRUE(self.ends_with("/settings_tests")) << self;
  // Only the running test program carries the version; any other file, a missing one or an empty
  // path gives empty text.
  EXPECT_EQ(FileVersion(self), TOLV_VERSION);
  testing::ScratchFolder tmp;
  EXPECT_EQ(FileVersion(tmp.write("otro", "x")), "");
  EXPECT_EQ(FileVersion(tmp.path("falta")), "");
  EXPECT_EQ(FileVersion(""), "");
}

// ShortVersion keeps up to three dot-separated parts, so 1.2.3.4.5 becomes 1.2.3.
TEST(Version, ShortVersionKeepsTwoDots) {
  EXPECT_EQ(ShortVersion("1.1.0.62"), "1.1.0");
  EXPECT_EQ(ShortVersion("1.1.0"), "1.1.0");
  EXPECT_EQ(ShortVersion("10.2"), "10.2");
  EXPECT_EQ(ShortVersion("1.2.3.4.5"), "1.2.3");
  EXPECT_EQ(ShortVersion(""), "");
}

}  // namespace
}  // namespace tolv
