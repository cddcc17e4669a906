/*
 * Checks the free functions that read and write one string or integer in an INI file given a
 * folder and a file name, and the ranged integer read on an IniFile. The fixture sends the
 * settings folder into a scratch folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SettingsFixture.h"
#include "viewer/settings/IniSettings.h"

namespace tolv {
namespace {

using IniSettingsTest = testing::SettingsFixture;

// An empty folder with a bare name resolves into the family's settings folder, never the working
// directory. Section and key match regardless of case, a missing file gives the default, and a
// missing subfolder is not created, so that write fails.
TEST_F(IniSettingsTest, JoinsFolderAndNameAndResolvesABareName) {
  ASSERT_TRUE(WriteIniString(tmp.dir(), "a.ini", "s", "uno", "k"));
  EXPECT_EQ(ReadIniString("", tmp.path("a.ini"), "S", "def", "K"), "uno");
  ASSERT_TRUE(WriteIniString("", "b.ini", "s", "7", "k"));
  EXPECT_TRUE(std::filesystem::exists(configDir() + "b.ini"));
  EXPECT_FALSE(std::filesystem::exists("b.ini"));
  EXPECT_EQ(ReadIniInteger("", "b.ini", "s", 0, "k"), 7);
  EXPECT_EQ(ReadIniInteger(tmp.dir(), "falta.ini", "s", -3, "k"), -3);
  EXPECT_FALSE(WriteIniString(tmp.dir(), "no/a.ini", "s", "v", "k"));
}

TEST_F(IniSettingsTest, StringsAreCutAt255) {
  ASSERT_TRUE(WriteIniString(tmp.dir(), "a.ini", "s", std::string(300, 'x'), "k"));
  EXPECT_EQ(ReadIniString(tmp.dir(), "a.ini", "s", "", "k"), std::string(255, 'x'));
}

TEST_F(IniSettingsTest, IntegerInRangeOrDefault) {
  const std::string path = tmp.write("v.ini", "[reportview]\na=0\nb=2\nc=3\nd=-1\ne=x\n");
  const IniFile ini(path);
  const struct {
    const char* key;
    int expected;
  } cases[] = {{"a", 0}, {"b", 2}, {"c", 1}, {"d", 1}, {"e", 1}, {"falta", 1}};
  for (const auto& c : cases) {
    // Both bounds, 0 and 2, are accepted; 3, -1, a non-number or a missing key give the default 1
    // rather than the nearest bound.
    EXPECT_EQ(ReadIniIntegerInRange(ini, "REPORTVIEW", c.key, 1, 0, 2), c.expected) << c.key;
  }
}

}  // namespace
}  // namespace tolv
