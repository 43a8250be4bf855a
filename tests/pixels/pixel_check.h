#pragma once

// The pixel check: the preview's picture of a converted Gerber file held against gerbv's picture
// of the same file, pixel by pixel, with an edge tolerance of one pixel.
//
// For one file it runs three programs, each in the work directory:
//   1. `vortaniq convert FILE --output check.scr --labels check.tx --preview preview.svg`, with
//      the wire layer 1 and flash layer 101 (the defaults) and `--clear-layer` at its default;
//      a file the converter identifies as a drill file (`--list`: 44 Drills or 45 Holes) is
//      compared by its holes;
//   2. `rsvg-convert` (librsvg) on the preview's groups of those two layers alone (of a drill
//      file: 44 Drills, 45 Holes and 46 Milling, where its vias' drills, holes and slots lie;
//      the vias' copper is no part of the drill file), white on black: the legend, the scale
//      bar and the labels' layer are left out;
//   3. `gerbv -x png` on the Gerber file, white on black, without antialiasing or border.
// Both pictures cover the same window of the board (the preview's view box in mils, y up; gerbv
// gets its lower left corner with --origin and its pixels with --window) at the same dpi, so
// pixel (0 0) is the same square of the board in both. Each becomes a one-colour mask (copper
// where the red channel is at least 128: rsvg-convert antialiases, gerbv does not) and
// CompareMasks (copper_mask.h) counts the pixels that differ beyond the tolerance.
//
// gerbv's PNG is not exact to the pixel: it rounds a flash's centre to a whole pixel and its
// size down to whole pixels, so its edges stand up to a pixel off. That uses up most of the
// tolerance, and where two shapes touch or nearly touch, a few lone pixels may count (the
// preview's antialiased picture closes a gap that gerbv's leaves open). gerbv's SVG export is
// exact but no reference: it draws clear objects and exposure-off parts as copper.
#include <cstdint>
#include <filesystem>
#include <string>

#include "pixels/pixel_window.h"

namespace vortaniq::pixels {

// The pictures the check leaves in its work directory.
inline constexpr const char* kPreviewPicture = "preview.png";  // rsvg-convert's
inline constexpr const char* kGerbvPicture = "gerbv.png";

struct PixelCheckOptions {
  int dpi = 1000;
  std::filesystem::path work;  // an existing directory for the scripts and pictures
  std::filesystem::path diff;  // the difference picture (difference_png.h); none when empty
};

struct PixelCheckResult {
  bool checked = false;
  std::string reason;  // why the file was not checked
  PixelWindow window;
  std::int64_t compared = 0;          // pixels
  std::int64_t differing = 0;         // pixels beyond the edge tolerance
  std::int64_t within_tolerance = 0;  // pixels that differ along an edge of both pictures
  std::int64_t thin = 0;              // differing pixels in lines one pixel wide (copper_mask.h)
  std::int64_t reference_copper = 0;  // pixels of copper in gerbv's picture
  std::int64_t drawn_copper = 0;      // pixels of copper in the preview's picture
};

// The name of a program the check needs that is not on PATH; empty when both are there.
std::string MissingProgram();

// The preview of `gerber` converted, against gerbv's picture of `reference`: the same file for
// the check itself; another writing of the same image where gerbv misdraws the file; another
// file to show that the check sees a difference.
PixelCheckResult CheckPreview(const std::filesystem::path& gerber,
                              const std::filesystem::path& reference,
                              const PixelCheckOptions& options);

}  // namespace vortaniq::pixels
