/*
 * Fixes the path helpers. In its Windows style, NormalizeDir upper-cases, collapses repeated
 * backslashes, keeps a leading pair for a share, adds a trailing backslash and cuts at 255
 * characters. In its Posix style, it only collapses slashes and adds one at the end. StripExt and
 * the split of a path into file name and folder are checked too.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/Paths.h"

namespace tolv {
namespace {

struct PathCase {
  const char* input;
  const char* expected;
};

TEST(NormalizeDir, WindowsStyleKeepsTheFamilyRules) {
  const PathCase cases[] = {
      {"", ""},
      {"c:\\prog", "C:\\PROG\\"},
      {"c:\\prog\\", "C:\\PROG\\"},
      {"c:\\\\prog\\\\\\temp\\\\tolvrv", "C:\\PROG\\TEMP\\TOLVRV\\"},
      {"\\\\server\\share", "\\\\SERVER\\SHARE\\"},
      {"\\\\\\server\\\\share\\", "\\\\SERVER\\SHARE\\"},
      {"\\", "\\"},
      {"c:\\a\xe1o\xf1o", "C:\\A\xc1O\xd1O\\"},  // Windows-1252 letters: áñ
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NormalizeDir(c.input, PathStyle::Windows), c.expected) << c.input;
  }
}

TEST(NormalizeDir, WindowsStyleCutsAt255) {
  const std::string longPath = "c:\\" + std::string(300, 'a');
  // 3 + 252 = 255 characters; once the path is cut, no trailing backslash is added.
  EXPECT_EQ(NormalizeDir(longPath, PathStyle::Windows), "C:\\" + std::string(252, 'A'));
}

TEST(NormalizeDir, PosixStyleKeepsCaseAndLength) {
  const PathCase cases[] = {
      {"", ""},
      {"/home/Ana/Informes", "/home/Ana/Informes/"},
      {"/home/Ana/", "/home/Ana/"},
      {"//srv///datos//", "/srv/datos/"},
      {"relativo\\Dir", "relativo\\Dir/"},  // a backslash is a plain character here
      {"/", "/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NormalizeDir(c.input, PathStyle::Posix), c.expected) << c.input;
  }
  const std::string deep = "/" + std::string(300, 'a');
  EXPECT_EQ(NormalizeDir(deep, PathStyle::Posix), deep + "/");
}

// StripExt takes the extension of the file name alone, finds its first place in that name and
// removes at most ten characters from there, so nombre.extensionlarga loses only .extension.
TEST(StripExt, CutsAtTheFirstOccurrenceOfTheExtension) {
  const PathCase cases[] = {
      {"ventas.trf", "ventas"},
      {"ventas", "ventas"},
      {"report.old.bak.old", "reportld"},  // ten characters from the first ".old"
      {"a.b", "a"},
      {"nombre.extensionlarga", "nombrelarga"},
      {"/opt/tolv/tolvrv", "/opt/tolv/tolvrv"},
      {"/opt/v1.0/tolvrv", "/opt/v1.0/tolvrv"},  // a dot in a folder is no extension
      {"/srv/x.trf.d/ventas.trf", "/srv/x.trf.d/ventas"},
  };
  for (const auto& c : cases) EXPECT_EQ(StripExt(c.input), c.expected) << c.input;
}

TEST(PathParts, NameAndFolder) {
  EXPECT_EQ(FileNameOf("/opt/tolv/tolvrv"), "tolvrv");
  EXPECT_EQ(FolderOf("/opt/tolv/tolvrv"), "/opt/tolv/");
  EXPECT_EQ(FileNameOf("tolvrv"), "tolvrv");
  EXPECT_EQ(FolderOf("tolvrv"), "");
  EXPECT_EQ(FileNameOf("/opt/tolv/"), "");
}

}  // namespace
}  // namespace tolv
