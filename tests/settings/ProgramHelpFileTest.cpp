/*
 * Checks where ProgramHelpFile looks for the help page. The program's name with .html beside it
 * wins; next comes the same name under share/doc/<name> next to the program's bin folder. With
 * neither present, the path beside the program is returned anyway.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ScratchFolder.h"
#include "viewer/settings/ProgramFiles.h"

namespace tolv {
namespace {

using testing::ScratchFolder;

TEST(ProgramHelpFileTest, BesideTheProgramFirstThenTheInstalledDocumentation) {
  ScratchFolder prefix;
  std::filesystem::create_directories(prefix.path("bin"));
  std::filesystem::create_directories(prefix.path("share/doc/tolvrv"));
  const std::string program = prefix.path("bin/tolvrv");
  const std::string beside = prefix.path("bin/tolvrv.html");
  const std::string installed = prefix.path("share/doc/tolvrv/tolvrv.html");

  // Neither there: the name beside the program, as before.
  EXPECT_EQ(ProgramHelpFile(program), beside);
  prefix.write("share/doc/tolvrv/tolvrv.html", "<html/>");
  EXPECT_EQ(ProgramHelpFile(program), installed);
  prefix.write("bin/tolvrv.html", "<html/>");
  EXPECT_EQ(ProgramHelpFile(program), beside);
}

}  // namespace
}  // namespace tolv
