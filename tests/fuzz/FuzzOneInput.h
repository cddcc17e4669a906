#pragma once
// One input through everything a loaded document goes through: reading, layout
// (or plain-text import when the bytes are not a report), drawing every page
// on the fixed-metrics canvas, export to text and RTF, and the print loop into
// a printer that records its sheets. The fuzzer and the corpus replay test
// share it, so a finding replays exactly as it was found.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/FixedMetricsCanvas.h"
#include "print/FakeJobPrinter.h"
#include "print/PrintFixture.h"
#include "print/PrintReport.h"
#include "report/ReportDocument.h"
#include "report/ReportSource.h"
#include "report/WorkFile.h"

namespace tolv::fuzz {

// One folder for every input of a run: a folder per input would cost more than
// the input itself. Memory-backed when the machine has /dev/shm, so the flush
// that commits an export costs nothing.
class FuzzScratch {
public:
  FuzzScratch() {
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0)
      base = std::filesystem::temp_directory_path();
    std::string pattern = (base / "tolv-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern + "/";
  }
  ~FuzzScratch() {
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  FuzzScratch(const FuzzScratch&) = delete;
  FuzzScratch& operator=(const FuzzScratch&) = delete;

  bool ok() const { return !dir_.empty(); }
  // Ends with '/'.
  const std::string& dir() const { return dir_; }

private:
  std::string dir_;
};

struct FuzzOutcome {
  bool loaded = false;          // the input reached the work file at all
  bool report = false;          // laid out as a report, not imported as text
  std::int32_t pageCount = 0;
  std::int64_t records = 0;     // records in the work file
  bool pagesInOrder = true;     // page numbers never decrease and never pass the page count
  Outcome::Kind text = Outcome::Kind::NothingToDo;
  Outcome::Kind rtf = Outcome::Kind::NothingToDo;
  bool textFileThere = false;
  bool rtfFileThere = false;
  std::size_t printJobs = 0;    // print jobs begun
  std::size_t sheets = 0;       // sheets of the job
  bool jobEnded = false;        // ended, not aborted, nothing left open
  bool printFailed = false;     // the print loop answered a failure
  std::size_t complaints = 0;   // what loading and drawing would tell the user

  // An export writes exactly when there is something to write, and leaves its
  // file exactly when it says it wrote.
  static bool ExportSound(Outcome::Kind outcome, bool fileThere, std::int64_t records) {
    const Outcome::Kind expected = records > 0 ? Outcome::Kind::Done : Outcome::Kind::NothingToDo;
    return outcome == expected && fileThere == (outcome == Outcome::Kind::Done);
  }
  // The print loop runs a job exactly when there are records, ends it, and
  // starts no more sheets than there are pages.
  bool PrintSound() const {
    if (records == 0) return printJobs == 0 && !printFailed;
    return printJobs == 1 && jobEnded && !printFailed && sheets >= 1 &&
           sheets <= static_cast<std::size_t>(std::max<std::int32_t>(pageCount, 1));
  }
  bool Sound() const {
    return loaded && pagesInOrder && ExportSound(text, textFileThere, records) &&
           ExportSound(rtf, rtfFileThere, records) && PrintSound();
  }
};

namespace detail {

inline bool PagesInOrder(WorkFile& work, std::int32_t pageCount) {
  WorkReader reader(work);
  WorkRecord r;
  std::int32_t previous = 0;
  while (reader.Read(r)) {
    if (r.page < previous || r.page > pageCount) return false;
    previous = r.page;
  }
  return true;
}

inline bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

inline void Remove(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace detail

// Layout on the fixed-metrics canvas at 100 % with no printer, so a page's
// size is the same on every machine.
inline FuzzOutcome FuzzOneInput(const FuzzScratch& scratch, const std::uint8_t* data,
                                std::size_t size) {
  FuzzOutcome outcome;
  const std::string input = scratch.dir() + "input.trf";
  const std::string textOut = scratch.dir() + "out.txt";
  const std::string rtfOut = scratch.dir() + "out.rtf";
  {
    std::ofstream file(input, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file.flush()) return outcome;
  }
  detail::Remove(textOut);
  detail::Remove(rtfOut);

  FixedMetricsCanvas page;
  ReportDocument document(page, nullptr, scratch.dir());
  document.UpdateGeometry(0);
  Outcome shown = document.LoadReport(input);
  WorkFile& work = document.Work();
  outcome.loaded = work.IsOpen();
  if (!outcome.loaded) return outcome;
  outcome.report = document.IsReport();
  outcome.pageCount = document.PageCount();
  outcome.records = work.Count();
  outcome.pagesInOrder = detail::PagesInOrder(work, outcome.pageCount);

  for (std::int32_t p = 1; p <= outcome.pageCount; ++p) shown.Then(document.ShowPage(p));
  shown.Then(document.LastPage());
  outcome.complaints = shown.notices().size();
  {
    // The pump moves a driven clock on, so the wait after the job takes no time.
    testing::PumpedClockServices services;
    testing::FakeJobPrinter printer;
    const Outcome printed =
        PrintReport(work, printer, PrintSettings{FontSpec{}, kBlack, 10, 10, "fuzz"}, 1,
                    std::max<std::int32_t>(outcome.pageCount, 1), 1, false);
    outcome.printFailed = printed.kind() == Outcome::Kind::Failed;
    outcome.printJobs = printer.jobs.size();
    outcome.sheets = printer.sheets.size();
    outcome.jobEnded = printer.ended == 1 && printer.aborted == 0 && !printer.printing();
  }
  outcome.text = document.ExportReport(textOut, ExportKind::Text).kind();
  outcome.rtf = document.ExportReport(rtfOut, ExportKind::Rtf).kind();
  outcome.textFileThere = detail::Exists(textOut);
  outcome.rtfFileThere = detail::Exists(rtfOut);
  document.Close();
  return outcome;
}

}  // namespace tolv::fuzz
