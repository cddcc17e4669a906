/*
 * Checks the recent-files list kept in the program's IniFile. AddRecentFile puts the newest name
 * first, moves a name already present instead of repeating it, and keeps eight. WriteRecentFiles
 * replaces the whole stored list, and the start folder for a network copy falls back to the given
 * home until one is written.
 */
#include "viewer/settings/RecentFiles.h"

#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using Files = std::vector<std::string>;

TEST(RecentFiles, TheLastOpenedComesFirstOnceAndTheListKeepsEight) {
  Files files;
  // Ten names go in, so 1.trf and 2.trf, the oldest, drop off the end.
  for (int n = 1; n <= 10; ++n) AddRecentFile(files, "/r/" + std::to_string(n) + ".trf");
  EXPECT_EQ(files, (Files{"/r/10.trf", "/r/9.trf", "/r/8.trf", "/r/7.trf", "/r/6.trf", "/r/5.trf",
                          "/r/4.trf", "/r/3.trf"}));
  AddRecentFile(files, "/r/6.trf");
  EXPECT_EQ(files, (Files{"/r/6.trf", "/r/10.trf", "/r/9.trf", "/r/8.trf", "/r/7.trf", "/r/5.trf",
                          "/r/4.trf", "/r/3.trf"}));
  RemoveRecentFile(files, "/r/9.trf");
  EXPECT_EQ(files.size(), 7u);
  EXPECT_EQ(files[2], "/r/8.trf");
}

TEST(RecentFiles, AShorterListWrittenLeavesNoStaleNames) {
  testing::ScratchFolder scratch;
  const std::string path = scratch.path("tolvrv.ini");
  {
    IniFile ini(path);
    WriteRecentFiles(ini, {"/a b/ventas.trf", "/c.txt", "/d.trf"});
    WriteRecentFiles(ini, {"/c.txt", "/a b/ventas.trf"});
  }
  // The list is read through a new IniFile after the writing one has gone, and the name with a
  // space comes back whole.
  EXPECT_EQ(ReadRecentFiles(IniFile(path)), (Files{"/c.txt", "/a b/ventas.trf"}));
}

TEST(RecentFiles, TheNetworkFolderStartsAtHomeThenAtTheLastUsed) {
  testing::ScratchFolder scratch;
  IniFile ini(scratch.path("tolvrv.ini"));
  EXPECT_EQ(NetworkCopyStartFolder(ini, "/home/ana"), "/home/ana");
  WriteNetworkCopyFolder(ini, "/mnt/red/informes");
  EXPECT_EQ(NetworkCopyStartFolder(IniFile(ini.path()), "/home/ana"), "/mnt/red/informes");
}

}  // namespace
}  // namespace tolv
