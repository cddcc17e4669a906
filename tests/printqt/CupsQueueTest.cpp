// The whole print path through real CUPS queues (cups-pdf): "PDF", and
// "PDF_RECHAZA", which refuses every job, as tools/cups-setup.sh makes them.
// Skipped where there are no such queues.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "PdfOutput.h"
#include "platform/qt/QtPrinterDevice.h"
#include "print/PrintFixture.h"
#include "print/PrintReport.h"
#include "qt/QtTestApp.h"
#include "report/WorkFile.h"
#include "support/ScratchFolder.h"

namespace tolv::testing {
namespace {

namespace fs = std::filesystem;

// The value of the first attribute of that name in an IPP job record (the
// scheduler's c* control files): tag, name length, name, value length, value.
std::optional<std::string> IppValue(const std::string& record, const std::string& name) {
  std::string key(2, '\0');
  key[0] = static_cast<char>(name.size() >> 8);
  key[1] = static_cast<char>(name.size() & 0xFF);
  key += name;
  const auto at = record.find(key);
  if (at == std::string::npos || at + key.size() + 2 > record.size()) return std::nullopt;
  const std::size_t lengthAt = at + key.size();
  const std::size_t length = (static_cast<unsigned char>(record[lengthAt]) << 8) |
                             static_cast<unsigned char>(record[lengthAt + 1]);
  return record.substr(lengthAt + 2, length);
}

// The job record whose job-name is the title, once the queue has finished it.
std::optional<std::string> FinishedJob(const std::string& title) {
  for (int tries = 0; tries < 300; ++tries) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/var/spool/cups", ec)) {
      if (!entry.path().filename().string().starts_with("c")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string record(std::istreambuf_iterator<char>(in), {});
      if (IppValue(record, "job-name") != title) continue;
      const auto state = IppValue(record, "job-state");
      // 9: completed; 7, 8: canceled, aborted.
      if (state && state->size() == 4 && (*state)[3] >= 7) return record;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return std::nullopt;
}

bool QueueExists(const std::string& name) {
  return RunCommand("lpstat -p " + name + " 2>/dev/null").find("printer " + name + " ") != std::string::npos;
}

TEST(CupsQueueTest, PrintsARangeWithCopiesCollationAndColourModeThroughTheQueue) {
  if (!QueueExists("PDF")) GTEST_SKIP() << "no CUPS queue named PDF (tools/cups-setup.sh makes one)";
  if (::access("/var/spool/cups", R_OK | X_OK) != 0)
    GTEST_SKIP() << "the queue's job records are not readable here";
  QtTestApp();
  ScratchFolder folder;
  WorkFile work;
  ASSERT_TRUE(work.Create("ventas.trf", folder.dir()));
  for (int page = 1; page <= 6; ++page) work.Write(page, Cell("Hoja $#P pagina " + std::to_string(page), 30, 1));
  work.Flush();

  QtPrinterDevice printer;
  ASSERT_TRUE(printer.selectPrinter("PDF"));
  printer.printer().setColorMode(QPrinter::GrayScale);  // as the print dialog sets it
  PumpedClockServices services;
  const std::string title = "tolvcups" + std::to_string(::getpid()) + "x" +
                            std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
  ShowOutcome(PrintReport(work, printer, PrintSettings{FontSpec{"Arial", 10, kPlain, kBlack}, kBlack, 10, 10, title},
              2, 4, 2, true));
  ASSERT_TRUE(services.errors.empty()) << services.errors[0].details;

  const auto job = FinishedJob(title);
  ASSERT_TRUE(job) << "no finished job named " << title;
  EXPECT_EQ(IppValue(*job, "copies"), std::string("\0\0\0\2", 4));
  EXPECT_EQ(IppValue(*job, "collate"), std::string("\1", 1));
  EXPECT_EQ(IppValue(*job, "print-color-mode"), "monochrome");
  EXPECT_EQ(IppValue(*job, "job-state"), std::string("\0\0\0\x09", 4)) << "completed";

  // cups-pdf writes what it received under the job's title in ~/PDF: three
  // sheets, twice.
  std::error_code ec;
  const char* home = std::getenv("HOME");
  for (const auto& entry : fs::directory_iterator(fs::path(home ? home : "/") / "PDF", ec)) {
    if (entry.path().filename().string().starts_with(title)) {
      EXPECT_EQ(PdfPages(entry.path().string()), 6);
      fs::remove(entry.path(), ec);
    }
  }
}

TEST(CupsQueueTest, AQueueThatRefusesTheJobShowsWhy) {
  if (!QueueExists("PDF_RECHAZA")) GTEST_SKIP() << "no CUPS queue named PDF_RECHAZA (tools/cups-setup.sh makes one)";
  QtTestApp();
  ScratchFolder folder;
  WorkFile work;
  ASSERT_TRUE(work.Create("ventas.trf", folder.dir()));
  work.Write(1, Cell("Hoja $#P", 10, 1));
  work.Flush();
  QtPrinterDevice printer;
  ASSERT_TRUE(printer.selectPrinter("PDF_RECHAZA"));
  PumpedClockServices services;
  ShowOutcome(PrintReport(work, printer, PrintSettings{FontSpec{"Arial", 10, kPlain, kBlack}, kBlack, 10, 10, "Rechazado"},
              1, 1, 1, false));

  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].message, "Fallo en Impresi\xF3n");
  // Then lp's own words, in the user's language.
  const std::string prefix = "La cola no acepta el trabajo en PDF_RECHAZA: ";
  EXPECT_TRUE(services.errors[0].details.starts_with(prefix)) << services.errors[0].details;
  EXPECT_GT(services.errors[0].details.size(), prefix.size() + 5) << services.errors[0].details;
  EXPECT_FALSE(printer.printing());
}

}  // namespace
}  // namespace tolv::testing
