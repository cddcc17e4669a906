// Finding and drawing one page of a 1,000,000-page work file: the first page
// against the middle and the last, which the binary search and the font noted
// for each page during layout should make as cheap. Every page ends with a
// font record of its own, so every page starts with another font.
#include <benchmark/benchmark.h>

#include "bench/BenchInputs.h"
#include "report/PageRenderer.h"
#include "report/TextImporter.h"

namespace tolv::bench {
namespace {

constexpr std::int32_t kPages = 1000000;
constexpr int kRecordsPerPage = 4;

// Written record by record, not laid out: a page heading, a cell, a line feed
// and a font record.
WorkFile& MillionPages() {
  static WorkFile work;
  if (work.IsOpen()) return work;
  if (!work.Create("millon.trf", Folder().dir())) throw std::runtime_error("cannot create the work file");
  ReportRecord feed;
  feed.setKind(RecordKind::LineFeed);
  feed.setP(2, 1);
  ReportRecord font;
  font.setKind(RecordKind::Font);
  font.subtype = ByteOf(FontCommand::Face);
  font.setText("Courier New");
  for (std::int32_t page = 1; page <= kPages; ++page) {
    work.Write(page, TextLineRecord("Página " + std::to_string(page)));
    work.Write(page, TextLineRecord("Una línea de la página"));
    work.Write(page, feed);
    font.setP(2, static_cast<std::uint8_t>(8 + page % 7));
    font.setP(3, static_cast<std::uint8_t>(page % 2));
    work.Write(page, font);
  }
  work.Flush();
  return work;
}

void BM_ShowPage(benchmark::State& state) {
  WorkFile& work = MillionPages();
  FixedLayout layout;
  PageRenderer renderer(layout.canvas, layout.geometry);
  WorkReader reader(work);
  const auto page = static_cast<std::int32_t>(state.range(0));
  std::int32_t current = 1;
  Outcome outcome = Done();
  for (auto _ : state) {
    layout.canvas.clear();
    current = renderer.ShowPage(reader, page, kPages, current, outcome);
  }
  if (!outcome.ok()) state.SkipWithError("the page could not be read");
  if (current != page) state.SkipWithError("the page shown is not the page asked for");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kRecordsPerPage *
                          static_cast<std::int64_t>(sizeof(WorkRecord)));
}
BENCHMARK(BM_ShowPage)->Arg(1)->Arg(kPages / 2)->Arg(kPages)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolv::bench

BENCHMARK_MAIN();
