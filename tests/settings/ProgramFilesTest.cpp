#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "SettingsFixture.h"
#include "support/Unprivileged.h"
#include "common/Paths.h"
#include "viewer/settings/AppSettings.h"
#include "viewer/settings/TempFolder.h"

namespace fs = std::filesystem;

namespace tolv {
namespace {

using ProgramFilesTest = testing::SettingsFixture;

TEST_F(ProgramFilesTest, FilesAndTempFolderBesideAWritableProgram) {
  Formats().shortDateFormat = "yyyy";
  InitSettings(program);
  const AppSettings& s = Settings();
  EXPECT_EQ(s.programIniFile, tmp.path("prog/TolvRV.ini"));
  EXPECT_EQ(s.formPlacementFile, tmp.path("prog/TolvRV.caf"));
  EXPECT_EQ(s.helpFile, tmp.path("prog/TolvRV.html"));
  EXPECT_EQ(s.tempFolder, tmp.path("prog/temp/TolvRV/"));
  EXPECT_TRUE(fs::is_directory(s.tempFolder));
  EXPECT_FALSE(fs::exists(configDir()));
  EXPECT_EQ(Formats().shortDateFormat, "dd/mm/yyyy");
  EXPECT_EQ(Formats().longTimeFormat, "hh:nn:ss");
}

TEST_F(ProgramFilesTest, TheLogViewerComesFromTheProgramsOwnSettings) {
  struct Case {
    const char* ini;  // nullptr: no settings file
    const char* docView;
  };
  const Case cases[] = {{nullptr, "xdg-open"},
                        {"[general]\ndocView=/usr/bin/mousepad\n", "/usr/bin/mousepad"},
                        {"[GENERAL]\nDOCVIEW = kate\n", "kate"},
                        {"[general]\ndocView=\n", "xdg-open"},
                        {"[reportview]\ndocView=kate\n", "xdg-open"}};
  for (const Case& c : cases) {
    fs::remove(tmp.path("prog/TolvRV.ini"));
    if (c.ini) tmp.write("prog/TolvRV.ini", c.ini);
    InitSettings(program);
    EXPECT_EQ(Settings().docView, c.docView) << (c.ini ? c.ini : "no file");
  }
}

TEST_F(ProgramFilesTest, AProgramFolderThatCannotBeWrittenMovesThemToTheSettingsFolder) {
  // A file where the folder should be cannot be written even by root.
  const std::string blocked = tmp.write("bloqueado", "");
  InitSettings(blocked + "/tolvrv.bin");
  const AppSettings& s = Settings();
  EXPECT_EQ(s.programIniFile, configDir() + "tolvrv.ini");
  EXPECT_EQ(s.formPlacementFile, configDir() + "tolvrv.caf");
  EXPECT_EQ(s.helpFile, blocked + "/tolvrv.html");
  EXPECT_EQ(s.tempFolder, configDir() + "temp/tolvrv/");
  EXPECT_TRUE(fs::is_directory(s.tempFolder));
}

TEST_F(ProgramFilesTest, TempFolderFallsBackWhenNoTempSubfolderCanBeMade) {
  fs::remove_all(tmp.path("prog/temp"));
  tmp.write("prog/temp", "a file in the way");
  InitSettings(program);
  EXPECT_EQ(Settings().programIniFile, tmp.path("prog/TolvRV.ini"));
  EXPECT_EQ(Settings().tempFolder, configDir() + "temp/TolvRV/");

  testing::ScopedEnvironment noConfig("XDG_CONFIG_HOME", tmp.path("prog/temp"));
  InitSettings(program);
  EXPECT_EQ(Settings().tempFolder, "");
  EXPECT_TRUE(RemoveTempFolder());
}

// With no folder to be had, the work files still name the folder they wanted
// (the last one tried), so a load can say which one could not be made.
TEST_F(ProgramFilesTest, WithoutATempFolderWorkFilesNameTheLastOneTried) {
  fs::remove_all(tmp.path("prog/temp"));
  tmp.write("prog/temp", "a file in the way");
  InitSettings(program);
  EXPECT_EQ(WorkFolder(), configDir() + "temp/TolvRV/");  // made: the one in use
  testing::ScopedEnvironment noConfig("XDG_CONFIG_HOME", tmp.path("prog/temp"));
  InitSettings(program);
  ASSERT_EQ(Settings().tempFolder, "");
  EXPECT_EQ(WorkFolder(), tmp.path("prog/temp/tolv/temp/TolvRV/"));
}

// A temporary folder beside the program that another user left there takes
// no work file: the one in the settings folder is used instead.
TEST_F(ProgramFilesTest, ATempFolderThatCannotBeWrittenIsPassedBy) {
  fs::remove_all(tmp.path("prog/temp"));
  fs::create_directories(tmp.path("prog/temp/TolvRV"));
  fs::remove_all(configDir());
  for (const char* folder : {"", "prog", "config"}) ::chmod(tmp.path(folder).c_str(), 0777);
  ::chmod(tmp.path("prog").c_str(), 0755);
  ::chmod(tmp.path("prog/temp/TolvRV").c_str(), 0555);
  EXPECT_EQ(testing::Unprivileged([] { return GetTempFolder(true); }), configDir() + "temp/TolvRV/");
}

TEST_F(ProgramFilesTest, GetTempFolderCreatesOnlyWhenAsked) {
  fs::remove_all(tmp.path("prog/temp"));
  EXPECT_EQ(GetTempFolder(false), "");
  EXPECT_FALSE(fs::exists(tmp.path("prog/temp")));
  EXPECT_EQ(GetTempFolder(true), tmp.path("prog/temp/TolvRV/"));
  EXPECT_EQ(GetTempFolder(false), tmp.path("prog/temp/TolvRV/"));
}

TEST_F(ProgramFilesTest, RemoveTempFolderDeletesEverythingInIt) {
  const std::string temp = Settings().tempFolder;
  fs::create_directories(temp + "sub");
  tmp.write("prog/temp/TolvRV/ventas.$$$", "x");
  tmp.write("prog/temp/TolvRV/sub/otro.$$$", "y");
  EXPECT_TRUE(RemoveTempFolder());
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_TRUE(RemoveTempFolder());  // the second call at exit finds nothing to do
}

}  // namespace
}  // namespace tolv
