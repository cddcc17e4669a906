// Layout stops before the work file's disk runs out, keeping the pages done.
#include "report/DiskGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "report/Paginator.h"
#include "report/ReportSource.h"
#include "report/ReportWriter.h"
#include "report/TextImporter.h"
#include "report/WorkFile.h"
#include "support/RecordingServices.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::RecordingServices;
using testing::ScratchFolder;

constexpr std::uint64_t kGiB = 1ull << 30;

TEST(DiskGuard, TheReserveIsFivePercentOrOneGibibyteWhicheverIsSmaller) {
  const struct {
    std::uint64_t total, reserve;
  } cases[] = {{0, 0}, {10 * kGiB, kGiB / 2}, {20 * kGiB, kGiB}, {500 * kGiB, kGiB}};
  for (const auto& c : cases) EXPECT_EQ(DiskReserve(c.total), c.reserve) << c.total;
}

// 100,000 one-line records, as a report and as a text.
constexpr int kLines = 100000;

std::string ReportOfLines() {
  ReportWriter writer;
  writer.Head();
  for (int i = 0; i < kLines; ++i) writer.Cell("x", 1, CellAlign::Left, 1);
  return writer.Bytes();
}

std::string TextOfLines() {
  std::string text;
  for (int i = 0; i < kLines; ++i) text += "x\n";
  return text;
}

TEST(DiskGuard, LayoutStopsBeforeTheDiskIsFullAndKeepsThePagesDone) {
  RecordingServices services;
  using Layout = std::function<PaginationResult(const std::string&, WorkFile&, const PaginationInput&)>;
  // Wraps report pagination in the importer's signature, so both layouts run from the same case
  // table.
  const Layout paginate = [](const std::string& path, WorkFile& work, const PaginationInput& input) {
    ReportSource source;
    EXPECT_TRUE(source.Open(path));
    return Paginate(source, work, input);
  };
  // On a 100 GiB disk the reserve is 1 GiB: for the report, one byte under it stops layout while
  // exactly the reserve lets it finish.
  const struct {
    const char* what;
    std::string bytes;
    Layout layout;
    std::uint64_t freeBytes;
    bool stops;
  } cases[] = {
      {"report, disk nearly full", ReportOfLines(), paginate, kGiB - 1, true},
      {"report, room enough", ReportOfLines(), paginate, kGiB, false},
      {"text, disk nearly full", TextOfLines(), ImportTextFile, 3 * kGiB / 4, true},
      {"text, room enough", TextOfLines(), ImportTextFile, 2 * kGiB, false},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    WorkFile work;
    ASSERT_TRUE(work.Create("datos.trf", folder.dir()));
    int looks = 0;
    // Stands in for the disk query: it counts each look and always reports the case's free bytes
    // on a 100 GiB disk.
    const PaginationInput input{42, 10, [&] {
                                  ++looks;
                                  return std::optional<DiskSpace>(DiskSpace{c.freeBytes, 100 * kGiB});
                                }};
    const PaginationResult result = c.layout(folder.write("datos.trf", c.bytes), work, input);
    // 100,000 one-line records stay well under 16 MiB of work records, so only one look at the
    // disk is expected.
    EXPECT_EQ(looks, 1) << c.what << ": once every 16 MiB of work records";
    if (!c.stops) {
      EXPECT_EQ(result.status, PaginationStatus::Completed) << c.what;
      EXPECT_EQ(work.Count(), kLines) << c.what;
      continue;
    }
    EXPECT_EQ(result.status, PaginationStatus::WriteFailed) << c.what;
    // The message names the folder that holds the work file.
    EXPECT_TRUE(result.errorText.starts_with("Espacio en disco insuficiente en " + folder.dir())) << result.errorText;
    EXPECT_LT(work.Count(), kLines) << c.what;
    // Four lines a page: the pages done are all there.
    EXPECT_EQ(result.pageCount, (work.Count() + 3) / 4) << c.what;
    // The message also says how far layout got, as the last page number kept.
    EXPECT_NE(result.errorText.find("p\xE1gina " + std::to_string(result.pageCount)), std::string::npos)
        << result.errorText;
  }
}

}  // namespace
}  // namespace tolv
