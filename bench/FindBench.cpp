// Find in a large report: a word that is nowhere, so every cell is read and
// compared. Beside it the layout that `trfconv info` does on the same report,
// and the two together as `trfconv find` does them; the goal is layout plus
// find at most 1.3 times the layout alone. 200,000 client rows make about
// 1,000,000 text cells.
#include <benchmark/benchmark.h>

#include "bench/BenchInputs.h"
#include "report/ReportFinder.h"

namespace tolv::bench {
namespace {

constexpr int kRows = 200000;

std::int64_t FindAbsent(WorkFile& work, MatchMode mode) {
  std::int64_t found = 0;
  const FindStatus status = ScanMatches(work, TextMatcher("Zaragoza-Ñandú", mode),
                                        [](std::int64_t, std::int64_t) { return true; },
                                        [&found](const FoundCell&) { ++found; });
  if (status != FindStatus::Complete) throw std::runtime_error("the search did not end");
  return found;
}

std::int64_t Cells(WorkFile& work) {
  std::int64_t cells = 0;
  WorkReader reader(work);
  WorkRecord item;
  while (reader.Read(item)) cells += item.record.kind == 'T';
  return cells;
}

void BM_LayOut(benchmark::State& state) {
  const std::string report = SalesReportFile(kRows);
  const FixedLayout layout;
  WorkFile work;
  for (auto _ : state) {
    PaginateInto(report, work, layout);
    work.Close();
  }
}
BENCHMARK(BM_LayOut)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LayOutAndFind(benchmark::State& state) {
  const std::string report = SalesReportFile(kRows);
  const FixedLayout layout;
  const auto mode = static_cast<MatchMode>(state.range(0));
  WorkFile work;
  std::int64_t found = 0;
  for (auto _ : state) {
    PaginateInto(report, work, layout);
    found += FindAbsent(work, mode);
    work.Close();
  }
  if (found != 0) state.SkipWithError("found a word that is not there");
}
BENCHMARK(BM_LayOutAndFind)
    ->Arg(static_cast<int>(MatchMode::IgnoreCaseAndAccents))
    ->Arg(static_cast<int>(MatchMode::Exact))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_Find(benchmark::State& state) {
  const std::string report = SalesReportFile(kRows);
  const FixedLayout layout;
  WorkFile work;
  PaginateInto(report, work, layout);
  const auto mode = static_cast<MatchMode>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(FindAbsent(work, mode));
  state.counters["cells"] = static_cast<double>(Cells(work));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * work.Count());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * work.Count() *
                          static_cast<std::int64_t>(sizeof(WorkRecord)));
}
BENCHMARK(BM_Find)
    ->Arg(static_cast<int>(MatchMode::IgnoreCaseAndAccents))
    ->Arg(static_cast<int>(MatchMode::Exact))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tolv::bench

BENCHMARK_MAIN();
