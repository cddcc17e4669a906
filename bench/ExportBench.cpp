// Export of the laid-out pages of a large report to plain text and to RTF.
#include <benchmark/benchmark.h>

#include "bench/BenchInputs.h"
#include "report/ReportExporter.h"

namespace tolv::bench {
namespace {

constexpr int kRows = 200000;

// The report laid out once for every export benchmark.
WorkFile& LaidOutReport() {
  static WorkFile work;
  if (!work.IsOpen()) PaginateInto(SalesReportFile(kRows), work, FixedLayout());
  return work;
}

void BM_Export(benchmark::State& state, ExportKind kind, const char* extension) {
  WorkFile& work = LaidOutReport();
  const std::string target = Folder().dir() + "export." + extension;
  const ExportOptions options{kind, 10, true};
  for (auto _ : state) {
    if (!ExportReport(work, target, options).ok()) {
      state.SkipWithError("the export failed");
      break;
    }
  }
  const double runs = static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * work.Count() *
                          static_cast<std::int64_t>(sizeof(WorkRecord)));
  state.counters["out_bytes_per_second"] =
      benchmark::Counter(runs * static_cast<double>(FileBytes(target)), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_Export, Text, ExportKind::Text, "txt")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Export, Rtf, ExportKind::Rtf, "rtf")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tolv::bench

BENCHMARK_MAIN();
