// How fast the Gerber reader takes plain "X..Y..D01*" blocks, without a writer behind it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "rs274x/gerber_reader.h"

namespace {

using vortaniq::rs274x::GerberReader;
using vortaniq::rs274x::Operation;
using vortaniq::rs274x::PlotSink;

// About 20 MB of moves and draws with six-digit coordinates, one block a line.
std::string PlainBlocks() {
  std::string text = "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.01*%\nD10*\n";
  std::uint32_t seed = 12345;
  while (text.size() < 20'000'000) {
    seed = seed * 1103515245U + 12345U;
    const std::string x = std::to_string(100000 + (seed >> 8) % 300000);
    const std::string y = std::to_string(100000 + (seed >> 3) % 200000);
    text += "X" + x + "Y" + y + ((seed & 1) != 0 ? "D01*\n" : "D02*\n");
  }
  return text + "M02*\n";
}

struct CountingSink : PlotSink {
  double sum = 0.0;
  void OnOperation(const Operation& operation) override { sum += operation.target.x; }
};

void ReadPlainBlocks(benchmark::State& state) {
  const std::string text = PlainBlocks();
  for (auto _ : state) {
    CountingSink sink;
    GerberReader reader({}, sink);
    constexpr std::size_t kPiece = 1 << 16;  // as a file is read
    for (std::size_t pos = 0; pos < text.size(); pos += kPiece) {
      reader.Feed(std::string_view(text).substr(pos, kPiece));
    }
    reader.Finish();
    benchmark::DoNotOptimize(sink.sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ReadPlainBlocks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
