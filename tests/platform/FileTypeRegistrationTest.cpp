/*
 * Checks how the .trf file type is tied to a program on a Linux desktop. HOME, XDG_DATA_HOME and
 * PATH point into a scratch folder whose bin holds shell scripts named xdg-mime and
 * update-mime-database, and each one appends its name and arguments to a log.
 * EnsureFileAssociation first asks xdg-mime for the type's default. Only when none is set does it
 * write a shared-mime-info package and a .desktop entry under XDG_DATA_HOME, refresh the mime
 * database and make the entry the default. A failing refresh makes RegisterFileType return false
 * with no .desktop entry or default set, so a later start finds the type unclaimed and completes
 * it.
 */
#include "platform/FileTypeRegistration.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::ScopedEnvironment;
using testing::ScratchFolder;

// Stand-ins for the desktop's helpers on PATH: each logs its arguments; the
// query answers with the file "default", as a desktop with that default would.
class FileTypeRegistrationTest : public ::testing::Test {
protected:
  FileTypeRegistrationTest() {
    std::filesystem::create_directories(scratch.path("bin"));
    std::filesystem::create_directories(scratch.path("home"));
    // The query prints the file named default, or nothing when that file is missing, which is how
    // a type with no default looks.
    standIn("xdg-mime",
            "if [ \"$1 $2\" = \"query default\" ]; then cat '" + scratch.path("default") +
                "' 2>/dev/null; exit 0; fi\n");
    standIn("update-mime-database", "");
  }

  // Each script logs its name and arguments, then runs the given body; mode 0755 lets a PATH
  // lookup run it.
  void standIn(const std::string& name, const std::string& body) {
    const std::string file = scratch.write(
        "bin/" + name, "#!/bin/sh\necho \"" + name + " $*\" >> '" + scratch.path("log") + "'\n" + body);
    ::chmod(file.c_str(), 0755);
  }
  std::string data(const std::string& name) const { return scratch.path("home/data/" + name); }
  std::string log() const { return ScratchFolder::read(scratch.path("log")); }

  ScratchFolder scratch;
  // The scripts come first on PATH, while /usr/bin and /bin stay for the commands they use, such
  // as cat.
  ScopedEnvironment path{"PATH", scratch.path("bin") + ":/usr/bin:/bin"};
  ScopedEnvironment home{"HOME", scratch.path("home")};
  ScopedEnvironment dataHome{"XDG_DATA_HOME", scratch.path("home/data")};
};

TEST_F(FileTypeRegistrationTest, UnclaimedTypeIsInstalledAndMadeOurs) {
  EnsureFileAssociation(".trf", "Tolvrv", "/opt/vivi/bin/tolvrv");

  const std::string mime = ScratchFolder::read(data("mime/packages/tolvrv.xml"));
  EXPECT_NE(mime.find("<mime-type type=\"application/x-vivi-report\">"), std::string::npos) << mime;
  EXPECT_NE(mime.find("<glob pattern=\"*.trf\"/>"), std::string::npos);
  EXPECT_NE(mime.find("<comment>Vivi Report File</comment>"), std::string::npos);

  const std::string entry = ScratchFolder::read(data("applications/tolvrv.desktop"));
  EXPECT_NE(entry.find("\nExec=\"/opt/vivi/bin/tolvrv\" %f\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nName=Zuzed de Informes Vivi\n"), std::string::npos);
  EXPECT_NE(entry.find("\nMimeType=application/x-vivi-report;\n"), std::string::npos);
  EXPECT_NE(entry.find("\nIcon=tolvrv\n"), std::string::npos);

  // The log shows the order of steps: the query, the database refresh, then the default set to the
  // new entry.
  EXPECT_EQ(log(), "xdg-mime query default application/x-vivi-report\n"
                   "update-mime-database " + data("mime") + "\n"
                   "xdg-mime default tolvrv.desktop application/x-vivi-report\n");
}

TEST_F(FileTypeRegistrationTest, DefaultPointingElsewhereIsLeftAlone) {
  // A default naming another program is respected: nothing is written and only the query runs.
  scratch.write("default", "otroprograma.desktop\n");
  EnsureFileAssociation(".trf", "Tolvrv", "/opt/vivi/bin/tolvrv");
  EXPECT_EQ(log(), "xdg-mime query default application/x-vivi-report\n");
  EXPECT_FALSE(std::filesystem::exists(data("applications")));
  EXPECT_FALSE(std::filesystem::exists(data("mime")));
}

TEST_F(FileTypeRegistrationTest, RegistrationStoppedHalfWayIsCompletedAtTheNextStart) {
  standIn("update-mime-database", "exit 1\n");
  EXPECT_FALSE(RegisterFileType(".trf", "Tolvrv", "/opt/vivi/bin/tolvrv"));
  // The type is not made ours, so the next start still finds it unclaimed.
  EXPECT_EQ(log().find("xdg-mime default"), std::string::npos) << log();
  EXPECT_FALSE(std::filesystem::exists(data("applications/tolvrv.desktop")));

  standIn("update-mime-database", "");
  EnsureFileAssociation(".trf", "Tolvrv", "/opt/vivi/bin/tolvrv");
  EXPECT_TRUE(std::filesystem::exists(data("applications/tolvrv.desktop")));
  EXPECT_NE(log().find("xdg-mime default tolvrv.desktop application/x-vivi-report\n"),
            std::string::npos);
}

TEST_F(FileTypeRegistrationTest, ExecLineKeepsAnyProgramPathWhole) {
  struct Case {
    const char* path;
    const char* exec;
  } cases[] = {
      {"/usr/bin/tolvrv", R"("/usr/bin/tolvrv" %f)"},
      {"/home/ana/Mis programas/tolvrv", R"("/home/ana/Mis programas/tolvrv" %f)"},
      {R"(/opt/100%/"v"/$x`y`\z)", R"("/opt/100%%/\\"v\\"/\\$x\\`y\\`\\\\z" %f)"},
  };
  // The path is wrapped in double quotes and % is doubled. A quote, $, backtick or backslash gets
  // a backslash, which the entry's string escaping doubles again, so each backslash in the path
  // becomes four.
  for (const Case& c : cases) EXPECT_EQ(DesktopExecLine(c.path), c.exec) << c.path;
}

}  // namespace
}  // namespace tolv
