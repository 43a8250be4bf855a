// The text-value reader on arbitrary bytes, with the conversions of its value into the
// variables that receive it. Besides the common property, the end it reports lies within the
// text: the answer prompts take the rest of the answer from there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_run.h"
#include "text/text_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vortaniq;
  const std::string_view text = fuzzing::Bytes(data, size);
  try {
    std::size_t end = 0;
    const double value = TextValue(text, end);
    if (end > text.size()) std::abort();
    ToSingle(value);
    ToInteger(value);
  } catch (const NumberedError&) {  // NOLINT(bugprone-empty-catch): 6 and 13 are its failures
  }
  return 0;
}
