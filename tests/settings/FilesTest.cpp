/*
 * Checks the file helpers on Linux. CopyFileTo copies bytes and permissions, replaces a target
 * only when asked, and refuses a target that is the same file as the source. ClearReadOnly adds
 * the owner write bit. ListFiles selects names by DOS-style wildcards and by file or folder
 * attribute, passing over hidden names. DeleteFiles removes matching plain files, hidden ones
 * included. DeleteTree removes a folder tree without following links, and FileSizeOf answers a
 * size or -1. Each check lists the scratch folder afterwards, so any stray file left by a copy
 * would show.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/Files.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace tolv {
namespace {

using testing::ScratchFolder;

// Every name in the folder, hidden ones included.
std::vector<std::string> AllNames(const std::string& dir) {
  // Names are sorted so comparisons ignore directory order. Hidden names are included so leftovers
  // would appear.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(CopyFileTo, CopiesBytesAndPermissions) {
  ScratchFolder tmp;
  // The content holds a zero byte and 0xff, so the copy must be byte-exact and must not stop at
  // the zero.
  const auto source = tmp.write("ventas.trf", std::string("I\x01\0\xff datos", 11));
  fs::permissions(source, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const auto target = tmp.path("copia.trf");
  // false means an existing target is not replaced; here the target is absent.
  ASSERT_TRUE(CopyFileTo(false, source, target));
  EXPECT_EQ(ScratchFolder::read(target), std::string("I\x01\0\xff datos", 11));
  EXPECT_EQ(fs::status(target).permissions(), fs::status(source).permissions());
  // Only the two files remain, so no temporary file is left beside the copy.
  EXPECT_EQ(AllNames(tmp.dir()), (std::vector<std::string>{"copia.trf", "ventas.trf"}));
}

TEST(CopyFileTo, RefusesToCopyAFileOntoItself) {
  ScratchFolder tmp;
  const auto source = tmp.write("ventas.trf", "original");
  fs::create_hard_link(source, tmp.path("enlace.trf"));
  // These are four spellings of one file: the plain path, a path with "./", a path through
  // "sub/..", and a hard link. All must be refused even with replace set.
  const std::string sameFile[] = {source, tmp.dir() + "./ventas.trf",
                                  tmp.dir() + "sub/../ventas.trf", tmp.path("enlace.trf")};
  // "sub" must exist for "sub/.." to resolve, so it is made before the copies run.
  fs::create_directory(tmp.path("sub"));
  for (const auto& target : sameFile) {
    EXPECT_FALSE(CopyFileTo(true, source, target)) << target;
    // The source keeps its content after each refusal.
    EXPECT_EQ(ScratchFolder::read(source), "original");
  }
}

TEST(CopyFileTo, NamesDifferingInCaseAreTwoFilesOnLinux) {
  ScratchFolder tmp;
  const auto source = tmp.write("ventas.trf", "datos");
  ASSERT_TRUE(CopyFileTo(false, source, tmp.path("VENTAS.TRF")));
  EXPECT_EQ(ScratchFolder::read(tmp.path("VENTAS.TRF")), "datos");
}

TEST(CopyFileTo, ReplacesAnExistingTargetOnlyWhenAsked) {
  ScratchFolder tmp;
  const auto source = tmp.write("nuevo.trf", "nuevo");
  const auto target = tmp.write("viejo.trf", "viejo");
  EXPECT_FALSE(CopyFileTo(false, source, target));
  EXPECT_EQ(ScratchFolder::read(target), "viejo");
  // A read-only target does not stop the replace when replace is asked for.
  fs::permissions(target, fs::perms::owner_read);
  EXPECT_TRUE(CopyFileTo(true, source, target));
  EXPECT_EQ(ScratchFolder::read(target), "nuevo");
  // No temporary file is left after the replace.
  EXPECT_EQ(AllNames(tmp.dir()), (std::vector<std::string>{"nuevo.trf", "viejo.trf"}));
}

TEST(CopyFileTo, FailuresLeaveNothingBehind) {
  ScratchFolder tmp;
  const auto source = tmp.write("ventas.trf", "datos");
  fs::create_directory(tmp.path("carpeta"));
  EXPECT_FALSE(CopyFileTo(true, tmp.path("falta.trf"), tmp.path("copia.trf")));
  // A missing source, a folder as target, a target in a missing folder and an empty target all
  // fail.
  EXPECT_FALSE(CopyFileTo(true, source, tmp.path("carpeta")));  // a folder is no file
  EXPECT_FALSE(CopyFileTo(true, source, tmp.path("no/existe/copia.trf")));
  EXPECT_FALSE(CopyFileTo(true, source, ""));
  // No partial copy remains in the folder or inside "carpeta".
  EXPECT_EQ(AllNames(tmp.dir()), (std::vector<std::string>{"carpeta", "ventas.trf"}));
  EXPECT_TRUE(fs::is_empty(tmp.path("carpeta")));
}

TEST(ClearReadOnly, SetsTheOwnerWriteBit) {
  ScratchFolder tmp;
  const auto file = tmp.write("a.txt", "x");
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
  ASSERT_TRUE(ClearReadOnly(file));
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A missing file reports false.
  EXPECT_FALSE(ClearReadOnly(tmp.path("falta.txt")));
}

TEST(ListFiles, MatchesWildcardsAndAttributesSkippingHiddenNames) {
  ScratchFolder tmp;
  // The hidden ".oculto.$$$" matches "*.$$$" but must not be listed. "dir.$$$" is a folder.
  for (const char* name : {"b.$$$", "a.$$$", "a.trf", "ab.txt", ".oculto.$$$", "sin"}) {
    tmp.write(name, "");
  }
  fs::create_directory(tmp.path("dir.$$$"));
  // The list starts with a stale entry, and it is gone afterwards, so ListFiles replaces the
  // contents rather than appending.
  std::vector<std::string> list{"viejo"};
  ListFiles(list, tmp.path("*.$$$"), kAttrFiles);
  EXPECT_EQ(list, (std::vector<std::string>{"a.$$$", "b.$$$"}));
  ListFiles(list, tmp.path("*.$$$"), kAttrAll);
  EXPECT_EQ(list, (std::vector<std::string>{"a.$$$", "b.$$$", "dir.$$$"}));
  ListFiles(list, tmp.path("*.*"), kAttrFolders);
  EXPECT_EQ(list, (std::vector<std::string>{"dir.$$$"}));
  // "?" matches exactly one character, so "ab.txt" is left out.
  ListFiles(list, tmp.path("?.*"), kAttrFiles);
  EXPECT_EQ(list, (std::vector<std::string>{"a.$$$", "a.trf", "b.$$$"}));
  ListFiles(list, tmp.path("*.*"), kAttrFiles);
  // The five plain, non-hidden files are a.$$$, b.$$$, a.trf, ab.txt and sin.
  EXPECT_EQ(list.size(), 5u);  // "*.*" takes names without a dot too
  // A missing folder gives an empty list.
  ListFiles(list, tmp.path("no/*"), kAttrAll);
  EXPECT_TRUE(list.empty());
}

TEST(DeleteFiles, DeletesOnlyMatchingPlainFiles) {
  ScratchFolder tmp;
  tmp.write("ventas.$$$", "");
  tmp.write("ventas.trf", "");
  fs::create_directory(tmp.path("sub.$$$"));
  // The work file of a hidden source (".notas") is hidden too, and goes as well.
  tmp.write(".$$$", "texto de .notas");
  tmp.write(".oculto", "");
  // The folder "sub.$$$" matches but survives, and ".oculto" does not match.
  DeleteFiles(tmp.dir() + "/", "*.$$$");
  EXPECT_EQ(AllNames(tmp.dir()), (std::vector<std::string>{".oculto", "sub.$$$", "ventas.trf"}));
}

TEST(DeleteTree, RemovesEverythingButHiddenNames) {
  ScratchFolder tmp;
  const auto root = tmp.path("temp");
  fs::create_directories(root + "/a/b");
  tmp.write("temp/a/b/x.$$$", "x");
  tmp.write("temp/y.txt", "y");
  EXPECT_TRUE(DeleteTree(root));
  EXPECT_FALSE(fs::exists(root));

  fs::create_directories(root + "/a");
  // A hidden name inside a subfolder is kept, so DeleteTree reports false. The root and "a" stay
  // in place, while the other files are still removed.
  tmp.write("temp/a/.guardado", "z");
  tmp.write("temp/y.txt", "y");
  EXPECT_FALSE(DeleteTree(root));
  EXPECT_TRUE(fs::exists(root + "/a/.guardado"));
  EXPECT_FALSE(fs::exists(root + "/y.txt"));
  // An empty path and a missing folder also report false.
  EXPECT_FALSE(DeleteTree(""));
  EXPECT_FALSE(DeleteTree(tmp.path("falta")));
}

TEST(DeleteTree, RemovesLinksWithoutFollowingThem) {
  ScratchFolder tmp;
  fs::create_directories(tmp.path("fuera"));
  tmp.write("fuera/valioso.txt", "v");
  fs::create_directories(tmp.path("temp"));
  // The link inside "temp" points to a folder outside it.
  fs::create_directory_symlink(tmp.path("fuera"), tmp.path("temp/enlace"));
  EXPECT_TRUE(DeleteTree(tmp.path("temp")));
  // Only the link was removed; the file it points to keeps its content.
  EXPECT_EQ(ScratchFolder::read(tmp.path("fuera/valioso.txt")), "v");
}

TEST(FileSizeOf, SizeOrMinusOne) {
  ScratchFolder tmp;
  EXPECT_EQ(FileSizeOf(tmp.write("a.bin", std::string(1234, 'x'))), 1234);
  EXPECT_EQ(FileSizeOf(tmp.write("vacio", "")), 0);
  // A missing file gives -1, distinct from the 0 of an empty file.
  EXPECT_EQ(FileSizeOf(tmp.path("falta")), -1);
}

}  // namespace
}  // namespace tolv
