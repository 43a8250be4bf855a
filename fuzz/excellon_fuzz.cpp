// A libFuzzer target for the drill reader: any bytes, given whole and in one-byte pieces, must
// give the same events (and end, within the fuzzer's time and memory bounds).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "excellon/drill_reader.h"
#include "excellon/event_log.h"

namespace {

std::string Events(std::string_view bytes, std::size_t piece) {
  vortaniq::excellon::testing::EventLog log;
  vortaniq::excellon::DrillReader reader({}, log);
  for (std::size_t pos = 0; pos < bytes.size(); pos += piece) reader.Feed(bytes.substr(pos, piece));
  reader.Finish();
  return log.text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (Events(bytes, size + 1) != Events(bytes, 1)) std::abort();
  return 0;
}
