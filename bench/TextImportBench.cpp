// Plain-text import: reading lines, decoding them and laying them out.
#include <benchmark/benchmark.h>

#include "bench/BenchInputs.h"
#include "report/TextImporter.h"

namespace tolv::bench {
namespace {

// Times importing a text file of state.range(0) numbered lines into a work file; the text is
// generated once in the scratch folder and reused by every later run of the same size.
void BM_ImportText(benchmark::State& state) {
  const std::string text = NumberedTextFile(state.range(0));
  const FixedLayout layout;
  WorkFile work;
  PaginationResult result;
  for (auto _ : state) {
    // Each iteration creates a fresh work file and closes it after the import, so every run starts
    // empty; a failed create skips the benchmark.
    if (!work.Create(text, Folder().dir())) {
      state.SkipWithError("cannot create the work file");
      break;
    }
    result = ImportTextFile(text, work, layout.Input());
    work.Close();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * FileBytes(text));
  // Items are the imported lines, so the rate reads as lines a second.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
  state.counters["pages"] = result.pageCount;
}
BENCHMARK(BM_ImportText)->Arg(500000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tolv::bench

BENCHMARK_MAIN();
