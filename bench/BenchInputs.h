#pragma once
// What the benchmarks share: one scratch folder per run, large inputs made
// there once by the sample generator, and the fixed page geometry they lay out
// with (the fixed-metrics canvas at 100 %, no printer), so runs compare across
// machines. The folder is the system's temp folder ($TMPDIR), i.e. real files.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/FixedMetricsCanvas.h"
#include "report/PageGeometry.h"
#include "report/Paginator.h"
#include "report/ReportSource.h"
#include "report/ReportWriter.h"
#include "report/WorkFile.h"
#include "tools/samplegen/NotesText.h"
#include "tools/samplegen/SalesReport.h"

namespace tolv::bench {

class BenchFolder {
public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolv-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
    dir_ = pattern + "/";
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  // Ends with '/'.
  const std::string& dir() const { return dir_; }

private:
  std::string dir_;
};

inline BenchFolder& Folder() {
  static BenchFolder folder;
  return folder;
}

inline std::int64_t FileBytes(const std::string& path) {
  return static_cast<std::int64_t>(std::filesystem::file_size(path));
}

// The sample sales report with `rows` client rows (about 114 bytes a row).
inline std::string SalesReportFile(int rows) {
  const std::string path = Folder().dir() + "ventas-" + std::to_string(rows) + ".trf";
  if (!std::filesystem::exists(path)) {
    ReportWriter out(path);
    WriteSalesReport(out, rows);
    out.Close();
  }
  return path;
}

// The notes as `lines` numbered lines (about 47 bytes a line).
inline std::string NumberedTextFile(long long lines) {
  const std::string path = Folder().dir() + "notas-" + std::to_string(lines) + ".txt";
  if (!std::filesystem::exists(path)) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    WriteNumberedText(out, lines);
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
  }
  return path;
}

// Page geometry at 100 % on the fixed-metrics canvas with no printer.
struct FixedLayout {
  FixedLayout() {
    geometry.ComputePageGeometry(canvas, nullptr);
    geometry.ApplyZoom(canvas, 0);
  }
  PaginationInput Input() const { return {geometry.pageImageHeight(), geometry.lineHeight()}; }

  FixedMetricsCanvas canvas;
  PageGeometry geometry;
};

// Lays the report out into a fresh work file of the scratch folder.
inline PaginationResult PaginateInto(const std::string& report, WorkFile& work,
                                     const FixedLayout& layout) {
  ReportSource source;
  if (!source.Open(report) || !source.IsReport() || !work.Create(report, Folder().dir()))
    throw std::runtime_error("cannot lay out " + report);
  return Paginate(source, work, layout.Input());
}

}  // namespace tolv::bench
