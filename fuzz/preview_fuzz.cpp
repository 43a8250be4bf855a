// A libFuzzer target for the preview's script reader: any bytes, fed in two pieces as one script,
// must give a picture (or a reported failure), and nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "memory_file_system.h"
#include "preview/preview_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  vortaniq::fuzzing::MemoryFileSystem files;
  vortaniq::preview::PreviewWriter writer(files);
  writer.Feed(bytes.substr(0, size / 2));
  writer.Feed(bytes.substr(size / 2));
  writer.EndScript();
  writer.Finish("PICTURE.SVG");
  return 0;
}
