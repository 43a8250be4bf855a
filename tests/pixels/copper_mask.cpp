#include "pixels/copper_mask.h"

#include <algorithm>
#include <utility>

#include "preview/png_image.h"

namespace vortaniq::pixels {
namespace {

// True when a pixel of the other kind is among the eight neighbours of (x y).
bool OnEdge(const CopperMask& mask, int x, int y) {
  const bool here = mask.At(x, y);
  for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, mask.height - 1); ++ny) {
    for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, mask.width - 1); ++nx) {
      if (mask.At(nx, ny) != here) return true;
    }
  }
  return false;
}

bool Counts(PixelClass kind) {
  return kind == PixelClass::kReferenceOnly || kind == PixelClass::kDrawnOnly;
}

// True when (x y) differs beyond the tolerance, and so do the other three pixels of a 2 x 2
// square that holds it.
bool InWideDifference(const MaskComparison& result, const CopperMask& mask, int x, int y) {
  auto counts = [&](int cx, int cy) {
    return cx >= 0 && cy >= 0 && cx < mask.width && cy < mask.height &&
           Counts(result.classes[mask.Index(cx, cy)]);
  };
  if (!counts(x, y)) return false;
  for (const auto& [dx, dy] :
       {std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}, std::pair{1, 1}}) {
    if (counts(x + dx, y) && counts(x, y + dy) && counts(x + dx, y + dy)) return true;
  }
  return false;
}

}  // namespace

std::int64_t CopperMask::CopperCount() const {
  return static_cast<std::int64_t>(std::count(copper.begin(), copper.end(), 1));
}

std::optional<CopperMask> MaskOfPng(const std::string& png) {
  const preview::testing::PngImage image(png);
  if (image.width() == 0) return std::nullopt;
  CopperMask mask(image.width(), image.height());
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      mask.copper[mask.Index(x, y)] = image.At(x, y).r >= 128 ? 1 : 0;
    }
  }
  return mask;
}

MaskComparison CompareMasks(const CopperMask& reference, const CopperMask& drawn) {
  MaskComparison result;
  if (reference.width != drawn.width || reference.height != drawn.height) {
    result.differing =
        static_cast<std::int64_t>(std::max(reference.copper.size(), drawn.copper.size()));
    return result;
  }
  result.compared = static_cast<std::int64_t>(reference.copper.size());
  result.classes.resize(reference.copper.size());
  for (int y = 0; y < reference.height; ++y) {
    for (int x = 0; x < reference.width; ++x) {
      const std::size_t at = reference.Index(x, y);
      const bool in_reference = reference.copper[at] != 0;
      const bool in_drawn = drawn.copper[at] != 0;
      PixelClass& kind = result.classes[at];
      if (in_reference == in_drawn) {
        kind = in_reference ? PixelClass::kBoth : PixelClass::kNeither;
      } else if (OnEdge(reference, x, y) && OnEdge(drawn, x, y)) {
        kind = PixelClass::kWithinTolerance;
        ++result.within_tolerance;
      } else {
        kind = in_reference ? PixelClass::kReferenceOnly : PixelClass::kDrawnOnly;
        ++result.differing;
      }
    }
  }
  if (result.differing == 0) return result;
  for (int y = 0; y < reference.height; ++y) {
    for (int x = 0; x < reference.width; ++x) {
      if (Counts(result.classes[reference.Index(x, y)]) &&
          !InWideDifference(result, reference, x, y)) {
        ++result.thin;
      }
    }
  }
  return result;
}

}  // namespace vortaniq::pixels
