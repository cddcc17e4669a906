/*
 * Checks WorkFile, a temporary file of fixed-size WorkRecord entries, each holding a page number,
 * a report record and two unused bytes. It also checks WorkReader, which reads that file by index
 * or seeks to the first record of a page. Create names the file after the source's stem with the
 * extension .$$$ in the given folder. Create replaces any entry of that name and deletes the
 * previous work file. Once flushed, the file size equals Count() times sizeof(WorkRecord). Each
 * reader keeps its own position and follows the file when it is created again, and a failed write
 * keeps only whole records.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <random>
#include <system_error>
#include <vector>

#include "support/FileSizeLimit.h"
#include "support/ScratchFolder.h"
#include "report/WorkFile.h"

namespace tolv {
namespace {

using testing::ScratchFolder;

// Only kind and text are set, so records differ by their text alone.
ReportRecord Cell(std::string_view text) {
  ReportRecord r;
  r.kind = 'T';
  r.setText(text);
  return r;
}

// Writes recordsPerPage[k] records of page k; answers the pages of the records.
std::vector<std::int32_t> Fill(WorkFile& file, const std::vector<int>& recordsPerPage) {
  // Pages come out in ascending order, which lets the seek checks use lower_bound. Entry 0 of
  // recordsPerPage is page 0, which puts records ahead of page 1.
  std::vector<std::int32_t> pages;
  for (std::size_t page = 0; page < recordsPerPage.size(); ++page) {
    for (int i = 0; i < recordsPerPage[page]; ++i) {
      file.Write(static_cast<std::int32_t>(page),
                 Cell(std::to_string(page) + "." + std::to_string(i)));
      pages.push_back(static_cast<std::int32_t>(page));
    }
  }
  // The records are flushed before returning, so callers see every record in the file.
  file.Flush();
  return pages;
}

// Someone who may write to the temporary folder plants something under the
// work file's name: the layout neither follows it nor writes into it, and the
// report's text goes only into a fresh file that no one else may read.
TEST(WorkFileTest, APlantedNameIsNeverWrittenThrough) {
  ScratchFolder folder;
  const std::string victim = folder.write("privado.txt", "datos del usuario");
  const std::string work = folder.path("ventas.$$$");
  const struct {
    const char* what;
    std::function<bool()> plant;  // false when this user cannot set it up
  } cases[] = {
      {"link", [&] { return ::symlink(victim.c_str(), work.c_str()) == 0; }},
      {"fifo", [&] { return ::mkfifo(work.c_str(), 0600) == 0; }},
      {"another user's file that everyone may write",
       [&] {
         // Only root can chown to uid 65534. The hard link then gives the work name a second link
         // to the private file.
         return ::chmod(victim.c_str(), 0666) == 0 && ::chown(victim.c_str(), 65534, 65534) == 0 &&
                ::link(victim.c_str(), work.c_str()) == 0;
       }},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(work);
    if (!c.plant()) {
      EXPECT_NE(::geteuid(), 0u) << c.what;  // only root can plant every case
      continue;
    }
    WorkFile file;
    ASSERT_TRUE(file.Create("ventas.trf", folder.dir())) << c.what;
    file.Write(1, Cell("texto del informe"));
    file.Flush();
    // lstat does not follow a link, so these checks see what now stands at the work name. A
    // regular file with mode 0600, owned by this user and with one link, shows that the planted
    // entry was replaced rather than opened.
    struct stat st {};
    ASSERT_EQ(::lstat(work.c_str(), &st), 0) << c.what;
    EXPECT_TRUE(S_ISREG(st.st_mode)) << c.what;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << c.what;
    EXPECT_EQ(st.st_uid, ::geteuid()) << c.what;
    EXPECT_EQ(st.st_nlink, 1u) << c.what;
    EXPECT_EQ(ScratchFolder::read(victim), "datos del usuario") << c.what;
  }
}

TEST(WorkFileTest, IsNamedAfterTheSourceInTheTempFolder) {
  ScratchFolder folder;
  WorkFile file;
  // Only the source's file name shapes the work name: "ventas.trf" becomes "ventas.$$$" in the
  // folder given.
  ASSERT_TRUE(file.Create("/datos/informes/ventas.trf", folder.path("temp")));
  EXPECT_EQ(file.Name(), folder.path("temp/ventas.$$$"));
  EXPECT_TRUE(std::filesystem::exists(file.Name()));
  EXPECT_TRUE(file.Close());
  // Close clears the name. A second Close with nothing open still reports success.
  EXPECT_TRUE(file.Name().empty());
  EXPECT_TRUE(file.Close());  // nothing open

  // Create fails where the folder cannot be used, and leaves nothing open.
  EXPECT_FALSE(file.Create("ventas.trf", "/proc/no-such-folder/"));
  EXPECT_FALSE(file.IsOpen());
}

TEST(WorkFileTest, RecreatingForASourceOfTheSameNameReplacesItsPages) {
  ScratchFolder folder;
  WorkFile file;
  ASSERT_TRUE(file.Create("/a/ventas.trf", folder.dir()));
  Fill(file, {0, 3, 3});
  // The stem "ventas" from another folder and extension maps to the same "ventas.$$$", so Create
  // empties it to zero records.
  ASSERT_TRUE(file.Create("/b/ventas.txt", folder.dir()));
  EXPECT_EQ(file.Count(), 0);
  EXPECT_EQ(std::filesystem::file_size(file.Name()), 0u);
  file.Write(1, Cell("nuevo"));
  WorkReader reader(file);
  WorkRecord w;
  ASSERT_TRUE(reader.Read(w));
  EXPECT_EQ(w.record.text(), "nuevo");
  EXPECT_FALSE(reader.Read(w));
}

TEST(WorkFileTest, LoadingAnotherDocumentDeletesThePreviousWorkFile) {
  ScratchFolder folder;
  WorkFile file;
  ASSERT_TRUE(file.Create("/a/ventas.trf", folder.dir()));
  const std::string first = file.Name();
  Fill(file, {0, 3});
  ASSERT_TRUE(file.Create("/a/compras.trf", folder.dir()));
  // A different stem gives a new name, and the old work file is deleted rather than left behind.
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_TRUE(std::filesystem::exists(file.Name()));
}

// A reader that buffered the previous document's records must not serve them.
TEST(WorkFileTest, AReaderFollowsTheFileWhenItIsCreatedAgain) {
  ScratchFolder folder;
  WorkFile file;
  ASSERT_TRUE(file.Create("/a/ventas.trf", folder.dir()));
  Fill(file, {0, 3, 3});
  WorkReader reader(file);
  WorkRecord w;
  ASSERT_TRUE(reader.Read(w));
  // The file is recreated under the same name while the reader still holds the old contents.
  // SeekPage must drop those contents and read only the new record.
  ASSERT_TRUE(file.Create("/a/ventas.trf", folder.dir()));
  file.Write(1, Cell("nuevo"));
  ASSERT_EQ(reader.SeekPage(1, 1, 0), 1);
  ASSERT_TRUE(reader.Read(w));
  EXPECT_EQ(w.record.text(), "nuevo");
  EXPECT_FALSE(reader.Read(w));
}

TEST(WorkFileTest, SequentialReadReturnsWhatWasWrittenInOrder) {
  ScratchFolder folder;
  WorkFile file;
  ASSERT_TRUE(file.Create("r.trf", folder.dir()));
  const int count = 1000;  // several blocks
  // Seven records a page: i / 7 puts the records on pages 0 to 142.
  for (int i = 0; i < count; ++i) file.Write(i / 7, Cell(std::to_string(i)));
  EXPECT_EQ(file.Count(), count);
  file.Flush();
  EXPECT_EQ(std::filesystem::file_size(file.Name()), count * sizeof(WorkRecord));

  WorkReader reader(file);
  reader.SeekIndex(500);
  WorkRecord w;
  for (int i = 500; i < count; ++i) {
    ASSERT_TRUE(reader.Read(w));
    ASSERT_EQ(w.page, i / 7);
    ASSERT_EQ(w.record.text(), std::to_string(i));
    // The two padding bytes come back as zero.
    ASSERT_EQ(w.unused, (std::array<std::uint8_t, 2>{}));
  }
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.Read(w));
  // A second reader has a position of its own.
  WorkReader other(file);
  ASSERT_TRUE(other.Read(w));
  EXPECT_EQ(w.record.text(), "0");
  // Reading from the second reader leaves the first reader at Count().
  EXPECT_EQ(reader.Index(), count);
}

// Whatever the layout and wherever the file stands, SeekPage lands on the
// first record of the page and later reads go on from there.
TEST(WorkFileTest, SeekPageLandsOnThePagesFirstRecord) {
  // The fixed seed keeps the 400-page layout repeatable. Each page gets 1 to 30 records, and page
  // 0 gets 3 so that records come before page 1.
  std::mt19937 random(7);
  std::vector<int> big(400);
  for (int& n : big) n = static_cast<int>(random() % 30) + 1;
  big[0] = 3;
  struct Case {
    const char* what;
    std::vector<int> recordsPerPage;  // [0] is page 0
  };
  const Case cases[] = {
      {"three pages of five", {0, 5, 5, 5}},
      {"records laid out before page 1", {2, 3, 1, 4}},
      {"one record a page", {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"pages without records", {0, 0, 3, 0, 2, 0}},
      {"four hundred pages", big},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    WorkFile file;
    ASSERT_TRUE(file.Create("r.trf", folder.dir()));
    const std::vector<std::int32_t> pages = Fill(file, c.recordsPerPage);
    WorkReader reader(file);
    // Entry 0 is page 0, so the pages run from 1 to size - 1.
    const auto pageCount = static_cast<std::int32_t>(c.recordsPerPage.size() - 1);
    for (std::int32_t p = 1; p <= pageCount; ++p) {
      // Page 1 begins at the file's first record, whatever its page number.
      const auto first =
          p == 1 ? 0 : std::lower_bound(pages.begin(), pages.end(), p) - pages.begin();
      // The seek starts from the beginning, the middle, the end and just before the target, so it
      // must work both forward and backward.
      for (const std::int64_t start : {std::int64_t{0}, file.Count() / 2, file.Count(),
                                       std::max<std::int64_t>(first - 1, 0)}) {
        reader.SeekIndex(start);
        // The third argument comes back only for a page out of range, as a later test shows. Here
        // every page is found.
        EXPECT_EQ(reader.SeekPage(p, pageCount, 99), p) << c.what << " page " << p;
        ASSERT_EQ(reader.Index(), first) << c.what << " page " << p << " from " << start;
      }
      WorkRecord w;
      // A page without records lands on the next page's first record, so the read check applies
      // only when the record at first belongs to p.
      if (p > 1 && first < file.Count() && pages[static_cast<std::size_t>(first)] == p) {
        ASSERT_TRUE(reader.Read(w));
        EXPECT_EQ(w.page, p);
        EXPECT_EQ(w.record.text(), std::to_string(p) + ".0");
      }
    }
  }
}

TEST(WorkFileTest, SeekPageTwoOfThreeLandsRightAfterPageOnesLastRecord) {
  ScratchFolder folder;
  WorkFile file;
  ASSERT_TRUE(file.Create("r.trf", folder.dir()));
  // With three pages of 40 records, page 2 starts at index 40, just after page 1's last record at
  // 39.
  Fill(file, {0, 40, 40, 40});
  WorkReader reader(file);
  reader.SeekIndex(file.Count());
  ASSERT_EQ(reader.SeekPage(2, 3, 3), 2);
  EXPECT_EQ(reader.Index(), 40);
  WorkRecord w;
  reader.SeekIndex(39);
  ASSERT_TRUE(reader.Read(w));
  EXPECT_EQ(w.page, 1);
  ASSERT_TRUE(reader.Read(w));
  EXPECT_EQ(w.record.text(), "2.0");
}

TEST(WorkFileTest, SeekPageOutsideThePagesOrOnAnEmptyFileChangesNothing) {
  ScratchFolder folder;
  struct Case {
    const char* what;
    std::vector<int> recordsPerPage;
    std::int32_t pageCount;
    std::int32_t page;
  };
  // Each case starts with the reader at the end. Page 0, a negative page, a page past pageCount
  // and an empty file all return the given 5 and leave the position alone.
  const Case cases[] = {
      {"empty file", {0}, 1, 1},
      {"page 0", {0, 3, 3}, 2, 0},    {"past the last page", {0, 3, 3}, 2, 3},
      {"negative", {0, 3, 3}, 2, -1},
  };
  for (const Case& c : cases) {
    WorkFile file;
    ASSERT_TRUE(file.Create("r.trf", folder.dir()));
    Fill(file, c.recordsPerPage);
    WorkReader reader(file);
    reader.SeekIndex(file.Count());
    EXPECT_EQ(reader.SeekPage(c.page, c.pageCount, 5), 5) << c.what;
    EXPECT_EQ(reader.Index(), file.Count()) << c.what;
  }
}

// Every draw of a page must find it, also in a file of a single record.
TEST(WorkFileTest, SeekPageFindsThePagesOfAFileOfOneRecord) {
  ScratchFolder folder;
  struct Case {
    const char* what;
    std::vector<int> recordsPerPage;
    std::int32_t pageCount, page;
    std::int64_t index;
  };
  // In a file of one record, page 1 lands at index 0 whether that record is on page 1 or page 0.
  // An empty page 2 lands at index 1, the end.
  const Case cases[] = {
      {"one record on page 1", {0, 1}, 1, 1, 0},
      {"one record before page 1", {1}, 1, 1, 0},
      {"page 2 without records", {0, 1}, 2, 2, 1},
  };
  for (const Case& c : cases) {
    WorkFile file;
    ASSERT_TRUE(file.Create("r.trf", folder.dir()));
    Fill(file, c.recordsPerPage);
    WorkReader reader(file);
    for (int draw = 0; draw < 2; ++draw) {  // as drawn on load, then redrawn
      EXPECT_EQ(reader.SeekPage(c.page, c.pageCount, 0), c.page) << c.what;
      EXPECT_EQ(reader.Index(), c.index) << c.what;
      WorkRecord w;
      // Reading to the end leaves the reader at Count() before the second draw, so the seek must
      // also work backward.
      while (reader.Read(w)) {
      }
    }
  }
}

TEST(WorkFileTest, FailedWriteKeepsTheWholeRecordsStored) {
  ScratchFolder folder;
  WorkFile file;
  ASSERT_TRUE(file.Create("r.trf", folder.dir()));
  const std::int64_t room = 300;
  try {
    // The limit allows 300 records plus 100 bytes, which is only part of the next record. The
    // write that crosses it throws a system_error carrying EFBIG.
    testing::FileSizeLimit limit(room * sizeof(WorkRecord) + 100);
    for (int i = 0; i < 1000; ++i) file.Write(1 + i / 10, Cell(std::to_string(i)));
    file.Flush();
    FAIL() << "the writes past the limit succeeded";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code().value(), EFBIG);
  }
  // The partial record is dropped: Count and the file size both match 300 whole records, and those
  // read back in order.
  EXPECT_EQ(file.Count(), room);
  EXPECT_EQ(std::filesystem::file_size(file.Name()), room * sizeof(WorkRecord));
  WorkReader reader(file);
  WorkRecord w;
  int read = 0;
  while (reader.Read(w)) ASSERT_EQ(w.record.text(), std::to_string(read++));
  EXPECT_EQ(read, room);
  EXPECT_TRUE(file.Close());
}

}  // namespace
}  // namespace tolv
