#pragma once

// One-colour pictures of copper, and their comparison with an edge tolerance of one pixel.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vortaniq::pixels {

struct CopperMask {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> copper;  // 1 where there is copper, row by row from the top

  CopperMask() = default;
  CopperMask(int columns, int rows)
      : width(columns),
        height(rows),
        copper(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0) {}
  [[nodiscard]] std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }
  [[nodiscard]] bool At(int x, int y) const { return copper[Index(x, y)] != 0; }
  [[nodiscard]] std::int64_t CopperCount() const;
};

// A picture of copper drawn white (or light) on black: copper where its red channel is at least
// half way up, so an antialiased edge pixel counts as copper when copper covers half of it.
// Nothing when the bytes are not a PNG that tests/preview/png_image.h reads.
std::optional<CopperMask> MaskOfPng(const std::string& png);

// What a pixel of the comparison is: also the palette index of the difference picture.
enum class PixelClass : std::uint8_t {
  kNeither = 0,
  kBoth = 1,
  kWithinTolerance = 2,  // differs, but lies on an edge of both pictures
  kReferenceOnly = 3,    // copper in the reference (gerbv's) picture alone
  kDrawnOnly = 4,        // copper in the preview alone
};

struct MaskComparison {
  std::int64_t compared = 0;          // pixels
  std::int64_t differing = 0;         // pixels that differ beyond the edge tolerance
  std::int64_t within_tolerance = 0;  // pixels that differ on an edge of both pictures
  // Of the differing pixels, those in no square of 2 x 2 differing pixels: where the pictures
  // differ by a line or a dot one pixel wide. gerbv rounds a flash's centre to a whole pixel and
  // its size down to whole pixels, which puts short pieces of an edge two pixels off, beside the
  // tolerance; a shape missing, added, moved or of the wrong size leaves wider differences.
  std::int64_t thin = 0;
  std::vector<PixelClass> classes;  // every pixel, row by row from the top
};

// Holds the preview's picture against the reference, pixel by pixel. A pixel on an edge of a
// picture is one with a pixel of the other kind among its eight neighbours (copper beside
// none). A pixel that differs is forgiven when it lies on an edge of both pictures: then each
// picture's edge passes within one pixel of it, so the two edges are at most one pixel's width
// apart there. An edge two pixels off, a missing line or dot of any width, a filled hole: each
// leaves pixels that are on no edge of one of the pictures, and they count. Pictures of
// different sizes compare nothing and differ everywhere.
MaskComparison CompareMasks(const CopperMask& reference, const CopperMask& drawn);

}  // namespace vortaniq::pixels
