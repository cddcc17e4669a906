// Replays the fuzzer's seeds and its kept corpus through the same entry the
// fuzzer runs, so every input that once found a new path stays a test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzOneInput.h"
#include "fuzz/FuzzSeeds.h"
#include "support/RecordingServices.h"

namespace tolv::fuzz {
namespace {

FuzzOutcome RunBytes(const FuzzScratch& scratch, const std::string& bytes) {
  return FuzzOneInput(scratch, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void ExpectSound(const FuzzOutcome& o, const std::string& name) {
  SCOPED_TRACE(name);
  ASSERT_TRUE(o.loaded);
  EXPECT_TRUE(o.pagesInOrder) << "page numbers went back or passed the page count " << o.pageCount;
  EXPECT_TRUE(FuzzOutcome::ExportSound(o.text, o.textFileThere, o.records))
      << "text export " << static_cast<int>(o.text) << " with " << o.records << " records";
  EXPECT_TRUE(FuzzOutcome::ExportSound(o.rtf, o.rtfFileThere, o.records))
      << "RTF export " << static_cast<int>(o.rtf) << " with " << o.records << " records";
  EXPECT_TRUE(o.PrintSound()) << o.printJobs << " print jobs, " << o.sheets << " sheets for " << o.pageCount
                              << " pages, ended " << o.jobEnded << ", failed " << o.printFailed;
}

TEST(FuzzCorpusReplayTest, SeedsLoadLayOutAndExportWithoutComplaint) {
  const FuzzScratch scratch;
  ASSERT_TRUE(scratch.ok());
  for (const FuzzSeed& seed : FuzzSeeds()) {
    const FuzzOutcome o = RunBytes(scratch, seed.bytes);
    ExpectSound(o, seed.name);
    EXPECT_EQ(o.report, seed.name.ends_with(".trf")) << seed.name;
    // Plain text always has a page; a report has one once something was laid out.
    EXPECT_EQ(o.pageCount > 0, !o.report || o.records > 0) << seed.name;
    // Only a load that falls short says a word: once, a warning.
    const bool shortLoad = seed.name == "seed-truncated.trf" || seed.name == "seed-empty.txt";
    EXPECT_EQ(o.complaints, shortLoad ? 1u : 0u) << seed.name;
  }
}

TEST(FuzzCorpusReplayTest, EveryCorpusFileStaysSound) {
  const std::filesystem::path folder = std::filesystem::path(TOLV_SOURCE_DIR) / "tests/fuzz/corpus";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty()) << folder;

  const FuzzScratch scratch;
  ASSERT_TRUE(scratch.ok());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ExpectSound(RunBytes(scratch, bytes), file.filename().string());
  }
}

}  // namespace
}  // namespace tolv::fuzz
