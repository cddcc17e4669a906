// Pagination of a large report: reading, layout and writing the work file.
#include <benchmark/benchmark.h>

#include "bench/BenchInputs.h"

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

}  // namespace
}  // namespace tolv::bench

BENCHMARK_MAIN();
