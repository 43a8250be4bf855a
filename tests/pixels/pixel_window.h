#pragma once

// The window both pictures of the pixel check cover: a rectangle of the board, in mils with y up,
// cut into pixels at the check's resolution.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vortaniq::pixels {

// Its corner is on a grid of a thousandth of a mil: gerbv takes no longer number.
struct PixelWindow {
  double left = 0.0;    // mils: the board's x at the picture's left edge
  double bottom = 0.0;  // mils: the board's y at the picture's bottom edge
  int width = 0;        // pixels
  int height = 0;       // pixels
  int dpi = 0;

  [[nodiscard]] double MilsPerPixel() const { return 1000.0 / dpi; }
  [[nodiscard]] double Top() const { return bottom + height * MilsPerPixel(); }
};

// The window of the preview's view box (its board with the margin, and the room of the legend
// and scale bar, which the check leaves out: they stay empty in both pictures), widened to
// whole pixels at its right and bottom. Nothing when the picture has no view box.
std::optional<PixelWindow> WindowOfPreview(std::string_view svg, int dpi);

// The preview with only the groups of these layers, every one white on black, drawn over the
// window at one pixel a pixel of the window: what rsvg-convert rasterizes. Nothing when the
// picture is not the preview's (a layer group without its end).
std::optional<std::string> CopperOnlySvg(std::string_view svg, const PixelWindow& window,
                                         const std::vector<int>& layers);

// gerbv's options that export its PNG over exactly the window: no border, the window's pixels,
// its lower left corner in inches, white on black without antialiasing.
std::vector<std::string> GerbvWindowArguments(const PixelWindow& window);

}  // namespace vortaniq::pixels
