// How fast pictures are filled: the draw point of nearly every script line, and a flash's
// outline picture, into a buffer emptied as a file's would be.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/text_buffer.h"
#include "text/picture.h"

namespace {

using vortaniq::AppendPictureText;
using vortaniq::Picture;
using vortaniq::PictureValue;
using vortaniq::TextBuffer;

// Coordinates in mils with one decimal, as a 2.4 file divided by ten gives them.
std::vector<float> Coordinates() {
  std::vector<float> values;
  std::uint32_t seed = 12345;
  for (int i = 0; i < 4096; ++i) {
    seed = seed * 1103515245U + 12345U;
    values.push_back(static_cast<float>(static_cast<double>(seed >> 12 & 0x3FFFF) / 10.0));
  }
  return values;
}

void FillPicture(benchmark::State& state, const char* text) {
  const Picture picture(text);
  const std::vector<float> values = Coordinates();
  TextBuffer out(1 << 17);
  std::size_t i = 0;
  for (auto _ : state) {
    const PictureValue pair[] = {values[i], values[i + 1]};
    AppendPictureText(out, picture, pair);
    i = (i + 2) & 4095;
    if (out.size() > (1 << 16)) out.Clear();
  }
  benchmark::DoNotOptimize(out.text().data());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void DrawPoint(benchmark::State& state) { FillPicture(state, " (######.## ######.##)"); }
void MoveStart(benchmark::State& state) { FillPicture(state, "(######.### ######.###)"); }
BENCHMARK(DrawPoint);
BENCHMARK(MoveStart);

}  // namespace

BENCHMARK_MAIN();
