// What the shared pre-reading step adds to the line walk, the floor under every reader: a
// file of 100,000 lines of 500 positions read with the line reader alone and through the
// step, for the common file (ASCII, Latin-1) and for a UTF-8 file that is decoded.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_decoding.h"
#include "platform/line_reader.h"

namespace {

std::string File(const std::string& name, const std::string& accent) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < 100000; ++i) {
    std::string l = "1" + std::string(200, '0') + accent;
    l.resize(500, ' ');
    out << l << "\r\n";
  }
  return path;
}

void Walk(benchmark::State& state, const std::string& path, bool decode) {
  std::size_t lines = 0;
  for (auto _ : state) {
    plat::LineReader reader(path);
    plat::FileDecoding decoding;
    std::string_view text;
    std::size_t bytes = 0;
    bool first = true;
    while (reader.Next(text)) {
      if (decode) text = decoding.Line(text, first);
      first = false;
      bytes += text.size();
      ++lines;
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(lines));
}

const std::string& Ascii() {
  static const std::string path = File("cnab_bench_ascii.txt", "");
  return path;
}
const std::string& Latin1() {
  static const std::string path = File("cnab_bench_latin1.txt", "\xC7\xC3O");
  return path;
}
const std::string& Utf8() {
  static const std::string path = File("cnab_bench_utf8.txt", "\xC3\x87\xC3\x83O");
  return path;
}

void BM_AsciiLines(benchmark::State& s) { Walk(s, Ascii(), false); }
void BM_AsciiLinesThroughTheStep(benchmark::State& s) { Walk(s, Ascii(), true); }
void BM_Latin1Lines(benchmark::State& s) { Walk(s, Latin1(), false); }
void BM_Latin1LinesThroughTheStep(benchmark::State& s) { Walk(s, Latin1(), true); }
void BM_Utf8LinesDecoded(benchmark::State& s) { Walk(s, Utf8(), true); }

}  // namespace

BENCHMARK(BM_AsciiLines);
BENCHMARK(BM_AsciiLinesThroughTheStep);
BENCHMARK(BM_Latin1Lines);
BENCHMARK(BM_Latin1LinesThroughTheStep);
BENCHMARK(BM_Utf8LinesDecoded);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  for (const std::string* path : {&Ascii(), &Latin1(), &Utf8()}) std::remove(path->c_str());
  return 0;
}
