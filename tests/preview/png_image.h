#pragma once

// Decodes PNG pictures (8-bit RGB, RGBA or palette, not interlaced) with zlib: the screenshots a
// browser takes, and the pictures of gerbv and rsvg-convert that the pixel check compares
// (tests/pixels). A byte a channel: a picture of a board at 1000 dpi has some 100 million pixels.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace vortaniq::preview::testing {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

class PngImage {
 public:
  // Empty (width 0) when the bytes are not a PNG of that kind.
  explicit PngImage(const std::string& png) { Decode(png); }

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] Rgb At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                            static_cast<std::size_t>(x)) *
                           channels_;
    if (!palette_.empty()) {
      const std::size_t entry = std::size_t{pixels_[at]} * 3;
      if (entry + 2 >= palette_.size()) return {};
      return {palette_[entry], palette_[entry + 1], palette_[entry + 2]};
    }
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2]};
  }

 private:
  static std::uint32_t Big(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
      value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  }

  void Decode(const std::string& png) {
    if (png.size() < 8 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return;
    std::string compressed;
    int colour_type = -1;
    int depth = 0;
    int interlace = 0;
    for (std::size_t at = 8; at + 8 <= png.size();) {
      const std::uint32_t length = Big(png, at);
      const std::string type = png.substr(at + 4, 4);
      const std::size_t data = at + 8;
      if (data + length > png.size()) return;
      if (type == "IHDR") {
        width_ = static_cast<int>(Big(png, data));
        height_ = static_cast<int>(Big(png, data + 4));
        depth = static_cast<unsigned char>(png[data + 8]);
        colour_type = static_cast<unsigned char>(png[data + 9]);
        interlace = static_cast<unsigned char>(png[data + 12]);
      } else if (type == "PLTE") {
        palette_.assign(png.begin() + static_cast<std::ptrdiff_t>(data),
                        png.begin() + static_cast<std::ptrdiff_t>(data + length));
      } else if (type == "IDAT") {
        compressed.append(png, data, length);
      }
      at = data + length + 4;
    }
    const bool indexed = colour_type == 3 && !palette_.empty();
    if (depth != 8 || interlace != 0 || (colour_type != 2 && colour_type != 6 && !indexed)) {
      width_ = height_ = 0;
      return;
    }
    if (!indexed) palette_.clear();
    channels_ = colour_type == 6 ? 4 : (indexed ? 1 : 3);
    const std::size_t row = static_cast<std::size_t>(width_) * channels_;
    std::vector<unsigned char> raw((row + 1) * static_cast<std::size_t>(height_));
    uLongf raw_size = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &raw_size, reinterpret_cast<const Bytef*>(compressed.data()),
                   static_cast<uLong>(compressed.size())) != Z_OK ||
        raw_size != raw.size()) {
      width_ = height_ = 0;
      return;
    }
    Unfilter(raw, row);
  }

  // PNG's per-row filters (none, sub, up, average, Paeth) undone.
  void Unfilter(const std::vector<unsigned char>& raw, std::size_t row) {
    pixels_.assign(row * static_cast<std::size_t>(height_), 0);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height_); ++y) {
      const int filter = raw[y * (row + 1)];
      const unsigned char* in = &raw[y * (row + 1) + 1];
      unsigned char* out = &pixels_[y * row];
      const unsigned char* up = y > 0 ? &pixels_[(y - 1) * row] : nullptr;
      for (std::size_t i = 0; i < row; ++i) {
        const int a = i >= channels_ ? out[i - channels_] : 0;
        const int b = up != nullptr ? up[i] : 0;
        const int c = up != nullptr && i >= channels_ ? up[i - channels_] : 0;
        int predicted = 0;
        switch (filter) {
          case 1:
            predicted = a;
            break;
          case 2:
            predicted = b;
            break;
          case 3:
            predicted = (a + b) / 2;
            break;
          case 4: {
            const int p = a + b - c;
            const int pa = std::abs(p - a);
            const int pb = std::abs(p - b);
            const int pc = std::abs(p - c);
            predicted = pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
            break;
          }
          default:
            break;
        }
        out[i] = static_cast<unsigned char>((in[i] + predicted) & 0xFF);
      }
    }
  }

  int width_ = 0;
  int height_ = 0;
  std::size_t channels_ = 3;
  std::vector<unsigned char> pixels_;
  std::vector<unsigned char> palette_;  // red, green, blue of each entry; empty but for palettes
};

}  // namespace vortaniq::preview::testing
