// A reader of the file on channel 1, on arbitrary bytes. The build names the reader and its
// header: VORTANIQ_FUZZ_READER (a function of ProgramState& and Platform&) and
// VORTANIQ_FUZZ_READER_HEADER.
#include <cstddef>
#include <cstdint>

#include "fuzz_run.h"
#include VORTANIQ_FUZZ_READER_HEADER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vortaniq::fuzzing::RunReader(vortaniq::fuzzing::Bytes(data, size),
                               vortaniq::VORTANIQ_FUZZ_READER);
  return 0;
}
