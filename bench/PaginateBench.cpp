// Pagination of a large report: reading, layout and writing the work file.
#include <benchmark/benchmark.h>

#include "bench/BenchInputs.h"
#include "report/ReportDocument.h"

namespace tolv::bench {
namespace {

void BM_Paginate(benchmark::State& state) {
  const std::string report = SalesReportFile(static_cast<int>(state.range(0)));
  const FixedLayout layout;
  WorkFile work;
  PaginationResult result;
  std::int64_t workBytes = 0;
  for (auto _ : state) {
    result = PaginateInto(report, work, layout);
    workBytes = work.Count() * static_cast<std::int64_t>(sizeof(WorkRecord));
    work.Close();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * FileBytes(report));
  state.counters["pages"] = result.pageCount;
  state.counters["work_bytes_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(workBytes),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Paginate)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The viewer's whole load, with page 1 shown as soon as it is laid out and
// every later page told (early:1), or after the whole layout (early:0): the
// two must cost the same. Compare them interleaved on a busy machine:
//   PaginateBench --benchmark_filter=LoadReport --benchmark_repetitions=5
//                 --benchmark_enable_random_interleaving=true
void BM_LoadReport(benchmark::State& state) {
  const std::string report = SalesReportFile(200000);
  FixedMetricsCanvas canvas;
  ReportDocument document(canvas, nullptr, Folder().dir() + "temp/");
  document.UpdateGeometry(0);
  if (state.range(0) != 0) document.ShowPagesEarly([&document] { document.TakeChange(); });
  for (auto _ : state) document.LoadReport(report);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * FileBytes(report));
  state.counters["pages"] = document.PageCount();
}
BENCHMARK(BM_LoadReport)->ArgName("early")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tolv::bench

BENCHMARK_MAIN();
