// The committed samples are what the generator writes: regenerate them with
// `samplegen samples samples/` after changing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "support/ScratchFolder.h"
#include "tools/samplegen/NotesText.h"
#include "tools/samplegen/SalesReport.h"

namespace tolv {
namespace {

using testing::ScratchFolder;

const std::string kSamples = std::string(TOLV_SOURCE_DIR) + "/samples/";

TEST(Samples, CommittedSamplesMatchTheGenerator) {
  ReportWriter report;
  WriteSalesReport(report, kSampleSalesRows);
  EXPECT_EQ(report.Bytes(), ScratchFolder::read(kSamples + "ventas.trf"));

  std::ostringstream notes;
  WriteNotesText(notes);
  EXPECT_EQ(notes.str(), ScratchFolder::read(kSamples + "notas.txt"));
}

TEST(Samples, LargeInputsHaveTheLinesAskedFor) {
  std::ostringstream text;
  WriteNumberedText(text, 2500);
  const std::string s = text.str();
  EXPECT_EQ(2500, std::count(s.begin(), s.end(), '\n'));
  EXPECT_TRUE(s.starts_with("000000001  "));
  EXPECT_NE(std::string::npos, s.find("\n000002500  "));

  // Every client row is a line of five cells; more rows, a longer report.
  ReportWriter small, large;
  WriteSalesReport(small, 10);
  WriteSalesReport(large, 1000);
  EXPECT_EQ('I', small.Bytes()[0]);
  EXPECT_GT(large.Bytes().size(), small.Bytes().size() + 990 * 5 * 11);
}

}  // namespace
}  // namespace tolv
