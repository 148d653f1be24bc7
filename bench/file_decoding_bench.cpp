// What the shared pre-reading step costs a line: the common file (plain ASCII or Latin-1,
// no mark) beside handing the lines over untouched, and a UTF-8 file that is decoded.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/file_decoding.h"

namespace {

std::vector<std::string> Lines(std::size_t count, const std::string& accent) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < count; ++i) {
    std::string l = "1" + std::string(200, '0') + accent;
    l.resize(500, ' ');
    lines.push_back(std::move(l));
  }
  return lines;
}

void Run(benchmark::State& state, const std::vector<std::string>& lines, bool decode) {
  plat::FileDecoding decoding;
  for (auto _ : state) {
    std::size_t bytes = 0;
    bool first = true;
    for (const std::string& l : lines) {
      std::string_view text = l;
      if (decode) text = decoding.Line(text, first);
      first = false;
      bytes += text.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines.size()));
}

const std::vector<std::string>& Ascii() {
  static const auto lines = Lines(10000, "");
  return lines;
}

void BM_AsciiLinesUntouched(benchmark::State& s) { Run(s, Ascii(), false); }
void BM_AsciiLinesThroughTheStep(benchmark::State& s) { Run(s, Ascii(), true); }
void BM_Latin1LinesThroughTheStep(benchmark::State& s) {
  static const auto lines = Lines(10000, "\xC7\xC3O");
  Run(s, lines, true);
}
void BM_Utf8LinesDecoded(benchmark::State& s) {
  static const auto lines = Lines(10000, "\xC3\x87\xC3\x83O");
  Run(s, lines, true);
}

}  // namespace

BENCHMARK(BM_AsciiLinesUntouched);
BENCHMARK(BM_AsciiLinesThroughTheStep);
BENCHMARK(BM_Latin1LinesThroughTheStep);
BENCHMARK(BM_Utf8LinesDecoded);
BENCHMARK_MAIN();
