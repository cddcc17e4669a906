/*
 * Exercises IniFile against real files in a scratch folder: lookups that ignore case in section
 * and key names, integer reading with clamping, and writes that change one line while keeping
 * every other line, byte and line ending. Each write re-reads the file from disk, creates a
 * missing file but not a missing folder, and refuses names or values that would split or misplace
 * a line. A file it cannot read is never replaced, and a failed write keeps the old file whole
 * with no temporary file left behind.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <climits>
#include <filesystem>
#include <string>

#include "platform/IniFile.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::ScratchFolder;

// Holds a comment line, a key before any section, padding around a key and value, a quoted value,
// an empty value and the same key twice in different case, so both reads and the writes that must
// preserve them meet every shape.
constexpr const char* kSample =
    "; ajustes compartidos\n"
    "orphan=1\n"
    "[SYSTEMGT]\n"
    "  DecimalSeparator = , \n"
    "timeFormat=\"hh:nn:ss\"\n"
    "vacio=\n"
    "timeformat=segundo\n"
    "\n"
    "[setup]\n"
    "reportViewprvid=3\n";

class IniFileTest : public ::testing::Test {
protected:
  // Every call replaces the same file and returns its path, so each test or case starts from
  // exactly the text it passes.
  std::string write(std::string_view text) { return tmp.write("tolvsys.ini", text); }
  std::string contents() const { return ScratchFolder::read(tmp.path("tolvsys.ini")); }
  // Every name in the folder, so a leftover temporary file shows.
  std::size_t entries() const {
    // directory_iterator never yields . or .., so a count of one means the ini file alone is left.
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(tmp.dir()),
                                                  std::filesystem::directory_iterator()));
  }
  ScratchFolder tmp;
};

TEST_F(IniFileTest, ReadsWithoutRegardToCase) {
  IniFile ini(write(kSample));
  EXPECT_EQ(ini.readString("systemgt", "decimalseparator", "?"), ",");
  // Of the two keys that match regardless of case, the first wins; surrounding quotes are dropped,
  // and the spaces around the separator and the value are trimmed, as the comma read above shows.
  EXPECT_EQ(ini.readString("SystemGT", "TIMEFORMAT", "?"), "hh:nn:ss");  // first one, unquoted
  EXPECT_EQ(ini.readString("SYSTEMGT", "vacio", "?"), "");  // present but empty
  EXPECT_EQ(ini.readString("SYSTEMGT", "falta", "def"), "def");
  EXPECT_EQ(ini.readString("falta", "timeFormat", "def"), "def");
  // A key above the first section header belongs to no section, so no section finds it.
  EXPECT_EQ(ini.readString("SYSTEMGT", "orphan", "def"), "def");  // before any section
  EXPECT_EQ(ini.readString("SYSTEMGT", "; ajustes compartidos", "def"), "def");
  EXPECT_EQ(ini.readInteger("SETUP", "REPORTVIEWPRVID", 0), 3);
  // A file that does not exist answers every read with the caller's default.
  IniFile missing(tmp.path("falta.ini"));
  EXPECT_EQ(missing.readString("setup", "x", "def"), "def");
  EXPECT_EQ(missing.readInteger("setup", "x", -7), -7);
}

// Leading digits after optional spaces, quotes and one sign are read and the rest ignored, so
// 12abc gives 12 and 1 2 gives 1; no digits at all gives the default, and values beyond 32 bits
// clamp to INT32_MAX or INT32_MIN.
TEST_F(IniFileTest, ReadsIntegersLikeThePlatform) {
  const struct {
    const char* value;
    std::int32_t expected;
  } cases[] = {
      {"12", 12},        {"-5", -5},      {"+7", 7},          {"12abc", 12},
      {"abc", 99},       {"", 99},        {"-", 99},          {"  42  ", 42},
      {"\"8\"", 8},      {"1 2", 1},      {"99999999999", INT32_MAX},
      {"-99999999999", INT32_MIN},
  };
  for (const auto& c : cases) {
    // A fresh file and a fresh IniFile for each case, so no value read earlier lingers.
    IniFile ini(write(std::string("[s]\nk=") + c.value + "\n"));
    EXPECT_EQ(ini.readInteger("s", "k", 99), c.expected) << c.value;
  }
}

TEST_F(IniFileTest, WriteKeepsEveryOtherLine) {
  IniFile ini(write(kSample));
  // Only the first matching line is rewritten, keeping its own spelling timeFormat; the later
  // timeformat line stays as it was.
  ASSERT_TRUE(ini.writeString("systemgt", "TIMEFORMAT", "hh.nn"));
  // A new key goes after the section's last line that is not blank, so the blank line before
  // [setup] still separates the sections.
  ASSERT_TRUE(ini.writeString("SYSTEMGT", "savePos", "0"));
  // A missing section is appended at the end after a blank line, with its key beneath it.
  ASSERT_TRUE(ini.writeString("reportView", "zoom", "2"));
  EXPECT_EQ(contents(),
            "; ajustes compartidos\n"
            "orphan=1\n"
            "[SYSTEMGT]\n"
            "  DecimalSeparator = , \n"
            "timeFormat=hh.nn\n"
            "vacio=\n"
            "timeformat=segundo\n"
            "savePos=0\n"
            "\n"
            "[setup]\n"
            "reportViewprvid=3\n"
            "\n"
            "[reportView]\n"
            "zoom=2\n");
  EXPECT_EQ(ini.readString("SYSTEMGT", "timeformat", "?"), "hh.nn");
  // A second IniFile reading the same path proves the change reached the disk, not only this
  // object's copy.
  EXPECT_EQ(IniFile(ini.path()).readString("reportview", "ZOOM", "?"), "2");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(IniFileTest, WriteKeepsCrLfLinesAndBytes) {
  // CRLF line ends, bytes above 127 that are not valid UTF-8, and a last line with no line end at
  // all.
  IniFile ini(write("[a]\r\nx=1\r\n\r\n[b]\r\ny=\xf1\x61\xf1u"));  // last line has no line end
  ASSERT_TRUE(ini.writeString("A", "z", "caf\xe9"));
  ASSERT_TRUE(ini.writeString("b", "y", "a\xf1o"));
  ASSERT_TRUE(ini.writeString("c", "w", "3"));
  // Inserted and replaced lines take the file's CRLF, including the replaced last line that had
  // none, and the bytes are written unchanged.
  EXPECT_EQ(contents(), "[a]\r\nx=1\r\nz=caf\xe9\r\n\r\n[b]\r\ny=a\xf1o\r\n\r\n[c]\r\nw=3\r\n");
  EXPECT_EQ(IniFile(ini.path()).readString("a", "z", ""), "caf\xe9");
}

TEST_F(IniFileTest, WriteCreatesAMissingFileButNotItsFolder) {
  IniFile ini(tmp.path("nuevo.ini"));
  ASSERT_TRUE(ini.writeString("FormParams", "frv", "1,2,3,4"));
  EXPECT_EQ(ScratchFolder::read(tmp.path("nuevo.ini")), "[FormParams]\nfrv=1,2,3,4\n");
  // The folder no is absent, so the write fails, and it must not create the folder to succeed.
  EXPECT_FALSE(IniFile(tmp.path("no/nuevo.ini")).writeString("s", "k", "v"));
  EXPECT_FALSE(std::filesystem::exists(tmp.path("no")));
}

TEST_F(IniFileTest, WriteSeesChangesMadeSinceTheFileWasRead) {
  IniFile ini(write("[s]\na=1\n"));
  IniFile other(ini.path());
  ASSERT_TRUE(other.writeString("s", "b", "2"));
  // ini still holds the text from before other wrote b=2; its write re-reads the file, so b=2
  // survives and c=3 lands after it.
  ASSERT_TRUE(ini.writeString("s", "c", "3"));
  EXPECT_EQ(contents(), "[s]\na=1\nb=2\nc=3\n");
}

TEST_F(IniFileTest, RefusesWhatWouldBreakTheFileLines) {
  IniFile ini(write(kSample));
  // A line break in a value, = in a key, ] in a section, or an empty key or section name would
  // change how the file reads back, so each is refused and the file stays byte for byte as
  // written.
  EXPECT_FALSE(ini.writeString("setup", "k", "uno\r\n[otra]"));
  EXPECT_FALSE(ini.writeString("setup", "a=b", "1"));
  EXPECT_FALSE(ini.writeString("set]up", "k", "1"));
  EXPECT_FALSE(ini.writeString("setup", "", "1"));
  EXPECT_FALSE(ini.writeString("", "k", "1"));
  EXPECT_EQ(contents(), kSample);
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNeverOverwritten) {
  // A folder with the file's name cannot be read as a file; writing must fail rather than replace
  // it.
  std::filesystem::create_directory(tmp.path("carpeta.ini"));
  IniFile folder(tmp.path("carpeta.ini"));
  EXPECT_EQ(folder.readString("s", "k", "def"), "def");
  EXPECT_FALSE(folder.writeString("s", "k", "v"));
  EXPECT_TRUE(std::filesystem::is_directory(tmp.path("carpeta.ini")));
}

// Limits the size of any file this process writes, so a write fails half-way.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; ignoring it makes
    // the oversized write fail with an error instead.
    oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit is lowered, so the destructor can raise it back to the saved value.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldSignal_);
  }
  // Copies are deleted, since each copy would restore the limit and the signal again when
  // destroyed.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
  rlimit old_{};
  sighandler_t oldSignal_;
};

TEST_F(IniFileTest, AFailedWriteLeavesTheOldFileWhole) {
  IniFile ini(write(kSample));
  {
    // Half the sample's size: the rewritten file, the sample plus a 200-byte line, cannot fit, so
    // the write fails part way.
    FileSizeLimit limit(std::string_view(kSample).size() / 2);
    EXPECT_FALSE(ini.writeString("setup", "largo", std::string(200, 'x')));
  }
  EXPECT_EQ(contents(), kSample);
  // The failed value does not show in this object's reads either, and the folder holds no
  // temporary file.
  EXPECT_EQ(ini.readString("setup", "largo", "def"), "def");
  EXPECT_EQ(entries(), 1u);
}

}  // namespace
}  // namespace tolv
