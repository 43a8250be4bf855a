#include "pixels/difference_png.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vortaniq::pixels {
namespace {

void PutBig(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out += static_cast<char>((value >> shift) & 0xFF);
  }
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutBig(out, static_cast<std::uint32_t>(data.size()));
  std::string body(type);
  body.append(data);
  out += body;
  PutBig(out, static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(body.data()),
                                               static_cast<uInt>(body.size()))));
}

}  // namespace

// An 8-bit palette picture: one byte a pixel, so a board at 1000 dpi stays in memory.
std::string DifferencePng(const MaskComparison& comparison, int width, int height) {
  const auto columns = static_cast<std::size_t>(width);
  const auto rows = static_cast<std::size_t>(height);
  if (comparison.classes.size() != columns * rows) return {};
  std::vector<Bytef> raw;
  raw.reserve((columns + 1) * rows);
  for (std::size_t y = 0; y < rows; ++y) {
    raw.push_back(0);  // no filter
    for (std::size_t x = 0; x < columns; ++x) {
      raw.push_back(static_cast<Bytef>(comparison.classes[y * columns + x]));
    }
  }
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packed_size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size, raw.data(),
                static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK) {
    return {};
  }
  packed.resize(packed_size);

  std::string header;
  PutBig(header, static_cast<std::uint32_t>(width));
  PutBig(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x03\x00\x00\x00", 5);  // 8 bits, palette, no interlace
  constexpr std::array<std::array<unsigned char, 3>, 5> kPalette = {{
      {0x00, 0x00, 0x00},  // neither
      {0x80, 0x80, 0x80},  // both
      {0x60, 0x60, 0x00},  // within the tolerance
      {0xFF, 0x30, 0x30},  // the reference's alone
      {0x00, 0xFF, 0xFF},  // the preview's alone
  }};
  std::string palette;
  for (const auto& colour : kPalette) {
    for (unsigned char channel : colour) palette += static_cast<char>(channel);
  }
  std::string out = "\x89PNG\r\n\x1a\n";
  PutChunk(out, "IHDR", header);
  PutChunk(out, "PLTE", palette);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", "");
  return out;
}

}  // namespace vortaniq::pixels
