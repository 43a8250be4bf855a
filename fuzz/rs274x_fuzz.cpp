// A libFuzzer target for the Gerber reader: any bytes must give events or a GerberLimitError,
// and nothing else; and the same events whether they come whole or one byte at a time (blocks
// read where they stand in a piece, eight digits at once, against blocks gathered first and
// read by the general rules). A difference aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "rs274x/aperture_transform.h"
#include "rs274x/event_transcript.h"

namespace {

using vortaniq::rs274x::Operation;
using vortaniq::rs274x::testing::DigestRecord;
using vortaniq::rs274x::testing::EventRecorder;
using vortaniq::rs274x::testing::ReadInPieces;

// Records besides, for the first operations, the aperture as the writer's helper transforms it:
// every aperture transform must be taken.
struct TouchingRecorder : EventRecorder<DigestRecord> {
  int shapes = 0;
  void OnOperation(const Operation& operation) override {
    EventRecorder::OnOperation(operation);
    if (operation.aperture != nullptr && shapes < 64) {
      ++shapes;
      record.Integer("transformed",
                     static_cast<std::int64_t>(
                         TransformedAperture(*operation.aperture, operation.aperture_matrix)
                             .primitives.size()));
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TouchingRecorder whole;
  TouchingRecorder by_bytes;
  ReadInPieces(whole, bytes, bytes.size());
  ReadInPieces(by_bytes, bytes, 1);
  if (!(whole.record == by_bytes.record)) {
    std::fprintf(stderr, "the events differ: %llu given whole, %llu given byte by byte\n",
                 static_cast<unsigned long long>(whole.record.events),
                 static_cast<unsigned long long>(by_bytes.record.events));
    std::abort();
  }
  return 0;
}
