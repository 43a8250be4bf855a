// A libFuzzer target for the Gerber reader: any bytes, fed in two pieces, must give events or
// a GerberLimitError, and nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rs274x/aperture_transform.h"
#include "rs274x/gerber_limit_error.h"
#include "rs274x/gerber_reader.h"

namespace {

using vortaniq::rs274x::Contour;
using vortaniq::rs274x::Operation;
using vortaniq::rs274x::PlotSink;
using vortaniq::rs274x::Polarity;

struct TouchingSink : PlotSink {
  double sum = 0.0;
  int shapes = 0;
  void OnOperation(const Operation& operation) override {
    sum += operation.start.x + operation.target.y + operation.centre.x;
    // The writer's helper on the first operations: every aperture transform must be taken.
    if (operation.aperture != nullptr && shapes < 64) {
      ++shapes;
      sum += static_cast<double>(
          TransformedAperture(*operation.aperture, operation.aperture_matrix).primitives.size());
    }
  }
  void OnRegion(const Contour& contour, Polarity /*polarity*/) override {
    for (const auto& segment : contour.segments) sum += segment.end.x + segment.centre.y;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TouchingSink sink;
  try {
    vortaniq::rs274x::GerberReader reader({}, sink);
    reader.Feed(bytes.substr(0, size / 2));
    reader.Feed(bytes.substr(size / 2));
    reader.Finish();
  } catch (const vortaniq::rs274x::GerberLimitError&) {
  }
  return 0;
}
