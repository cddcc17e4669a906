// The committed samples are what the generator writes: regenerate them with
// `samplegen samples samples/` after changing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/FixedMetricsCanvas.h"
#include "report/ReportDocument.h"
#include "support/RecordingServices.h"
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

// The sample is the first report a user sees: no text is taller than its
// line, and each page's heading and footer are in the document font.
TEST(Samples, EveryPageOfTheSalesReportReadsCleanly) {
  testing::RecordingServices services;
  ScratchFolder folder;
  FixedMetricsCanvas canvas;
  ReportDocument doc(canvas, nullptr, folder.path("temp/"));
  doc.UpdateGeometry(0);
  doc.LoadReport(kSamples + "ventas.trf");
  ASSERT_GT(doc.PageCount(), 2);
  const FontSpec document = doc.Geometry().documentFont();
  for (std::int32_t page = 1; page <= doc.PageCount(); ++page) {
    canvas.clear();
    doc.ShowPage(page);
    int headings = 0;
    for (const auto& d : canvas.texts()) {
      EXPECT_LE(d.font.size, document.size) << "page " << page << ": " << d.text;
      const bool heading = d.text.find("Ventas del primer trimestre") != std::string::npos;
      const bool footer = d.text.find("Documento interno") != std::string::npos;
      headings += heading;
      if (heading || footer) {
        EXPECT_EQ(d.font, document) << "page " << page << ": " << d.text;
      }
    }
    EXPECT_EQ(headings, 1) << "page " << page;
  }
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
