// The picture formatter on arbitrary bytes: the picture's text, then the values to format into
// it, written through WriteItems to the console (which breaks lines) and to a script file (which
// gathers its bytes), and appended as one text.
//
// Input: the picture text up to the first LF, then values, each a tag byte and its bytes: a tag
// of 0 modulo 3 is a single (4 bytes, as stored), 1 an integer (2 bytes), 2 a text (a length
// byte and that many bytes). A value cut short by the end of the input is dropped. Every round of
// a picture writes all of it, so the picture text is cut at 128 bytes and the values at 32: the
// program's own pictures are short, and longer ones would only make each run slower.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz_run.h"
#include "platform/text_buffer.h"
#include "text/picture.h"
#include "text/write_items.h"

namespace vortaniq::fuzzing {
namespace {

constexpr std::size_t kLongestPicture = 128;
constexpr std::size_t kMostValues = 32;

std::vector<PictureValue> Values(std::string_view bytes) {
  std::vector<PictureValue> values;
  while (!bytes.empty() && values.size() < kMostValues) {
    const auto tag = static_cast<unsigned char>(bytes[0]) % 3;
    bytes.remove_prefix(1);
    if (tag == 0 && bytes.size() >= sizeof(float)) {
      float single = 0.0F;
      std::memcpy(&single, bytes.data(), sizeof single);
      values.emplace_back(single);
      bytes.remove_prefix(sizeof single);
    } else if (tag == 1 && bytes.size() >= sizeof(std::int16_t)) {
      std::int16_t integer = 0;
      std::memcpy(&integer, bytes.data(), sizeof integer);
      values.emplace_back(integer);
      bytes.remove_prefix(sizeof integer);
    } else if (tag == 2 && !bytes.empty()) {
      const std::size_t length = static_cast<unsigned char>(bytes[0]);
      bytes.remove_prefix(1);
      const std::string_view text = bytes.substr(0, length);
      values.emplace_back(text);
      bytes.remove_prefix(text.size());
    } else {
      break;
    }
  }
  return values;
}

// Each value as an item of its own kind, then in the picture, then a next zone; then the values
// in the picture three at a time, so that a round of the picture also runs over its end.
void WriteThrough(TextDestination& destination, const Picture& picture,
                  const std::vector<PictureValue>& values) {
  WriteItems out(destination);
  for (const PictureValue& value : values) {
    try {
      if (const float* single = std::get_if<float>(&value)) out.Number(*single);
      if (const std::int16_t* integer = std::get_if<std::int16_t>(&value)) out.Number(*integer);
      if (const std::string_view* text = std::get_if<std::string_view>(&value)) out.Text(*text);
      out.Picture(picture, {value}).NextZone();
    } catch (const NumberedError&) {  // NOLINT(bugprone-empty-catch): 13 for a wrong type
    }
  }
  for (std::size_t k = 0; k + 3 <= values.size(); k += 3) {
    try {
      out.Picture(picture, {values[k], values[k + 1], values[k + 2]}).EndLine();
    } catch (const NumberedError&) {  // NOLINT(bugprone-empty-catch): as above
    }
  }
  out.EndLine();
}

}  // namespace
}  // namespace vortaniq::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vortaniq;
  using namespace vortaniq::fuzzing;
  const std::string_view bytes = Bytes(data, size);
  const std::size_t line_end = std::min(bytes.find('\n'), bytes.size());
  const std::vector<PictureValue> values = Values(bytes.substr(std::min(line_end + 1, size)));
  try {
    const Picture picture(bytes.substr(0, std::min(line_end, kLongestPicture)));
    TextBuffer text;
    try {
      AppendPictureText(text, picture, values);
    } catch (const NumberedError&) {  // NOLINT(bugprone-empty-catch): 13 for a wrong type
    }
    ScriptedConsole console;
    WriteThrough(console, picture, values);
    MemoryFileSystem files;
    Channels channels(files);
    channels.OpenOutput(kOutputChannel, "OUT.SCR");
    WriteThrough(channels.Output(kOutputChannel), picture, values);
    channels.Close(kOutputChannel);
  } catch (const NumberedError&) {  // NOLINT(bugprone-empty-catch): 5 for a picture without field
  }
  return 0;
}
