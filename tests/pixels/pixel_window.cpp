#include "pixels/pixel_window.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace vortaniq::pixels {
namespace {

// The shortest text that reads back as the same number, for the SVG picture.
std::string Number(double value) {
  std::array<char, 32> text{};
  const auto [end, error] =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return error == std::errc() ? std::string(text.data(), end) : std::string("0");
}

// Mils as inches to a millionth, for gerbv (it refuses an origin written out longer): the
// window's corner lies on that grid, so the text is exact.
std::string Inches(double mils) {
  std::array<char, 32> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), mils / 1000.0,
                                          std::chars_format::fixed, 6);
  return error == std::errc() ? std::string(text.data(), end) : std::string("0");
}

double OnGrid(double mils) { return std::round(mils * 1000.0) / 1000.0; }

// Whole pixels that cover `mils`; a hair over a whole number is rounding, not another pixel.
int PixelsFor(double mils, int dpi) {
  return static_cast<int>(std::ceil(mils * dpi / 1000.0 - 1e-6));
}

}  // namespace

std::optional<PixelWindow> WindowOfPreview(std::string_view svg, int dpi) {
  constexpr std::string_view kViewBox = "viewBox=\"";
  const std::size_t at = svg.find(kViewBox);
  if (at == std::string_view::npos || dpi <= 0) return std::nullopt;
  const char* next = svg.data() + at + kViewBox.size();
  const char* const end = svg.data() + svg.size();
  std::array<double, 4> box{};
  for (double& value : box) {
    while (next != end && *next == ' ') ++next;
    const auto [after, error] = std::from_chars(next, end, value);
    if (error != std::errc()) return std::nullopt;
    next = after;
  }
  const auto [x, y, width, height] = box;
  if (!(width > 0.0) || !(height > 0.0)) return std::nullopt;
  // The view box is in SVG coordinates: y grows downwards, the board's y is its negative.
  const int rows = PixelsFor(height, dpi);
  return PixelWindow{OnGrid(x), OnGrid(-y - rows * 1000.0 / dpi), PixelsFor(width, dpi), rows, dpi};
}

std::optional<std::string> CopperOnlySvg(std::string_view svg, const PixelWindow& window,
                                         const std::vector<int>& layers) {
  const double width = window.width * window.MilsPerPixel();
  const double height = window.height * window.MilsPerPixel();
  const std::string box = Number(window.left) + ' ' + Number(-window.Top()) + ' ' + Number(width) +
                          ' ' + Number(height);
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    std::to_string(window.width) + "\" height=\"" + std::to_string(window.height) +
                    "\" viewBox=\"" + box + "\">\n";
  // The preview's style: the round ends and joins of its lines, its filled areas.
  const std::size_t style = svg.find("<style>");
  const std::size_t style_end = svg.find("</style>", style);
  if (style == std::string_view::npos || style_end == std::string_view::npos) return std::nullopt;
  out.append(svg.substr(style, style_end + 8 - style));
  out += "\n<rect fill=\"#000\" x=\"" + Number(window.left) + "\" y=\"" + Number(-window.Top()) +
         "\" width=\"" + Number(width) + "\" height=\"" + Number(height) + "\"/>\n";
  for (int layer : layers) {
    const std::string open = "<g id=\"layer-" + std::to_string(layer) + "\"";
    const std::size_t group = svg.find(open);
    if (group == std::string_view::npos) continue;  // nothing drawn on it
    const std::size_t body = svg.find('>', group);
    const std::size_t close = svg.find("</g>", group);
    if (body == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
    out += open + " color=\"#FFFFFF\">";
    out.append(svg.substr(body + 1, close + 4 - body - 1));
    out += '\n';
  }
  out += "</svg>\n";
  return out;
}

// gerbv takes a window of up to 2000 pixels (--window), and any in inches (--window_inch), of
// which it makes the whole pixels that fit, from the origin up: half a pixel more gives exactly
// the window's pixels, whatever the rounding of the inches.
std::vector<std::string> GerbvWindowArguments(const PixelWindow& window) {
  auto inches_for = [&](int pixels) { return Inches((pixels + 0.5) * window.MilsPerPixel()); };
  return {"--border=0",
          "--dpi=" + std::to_string(window.dpi),
          "--window_inch=" + inches_for(window.width) + "x" + inches_for(window.height),
          "--origin=" + Inches(window.left) + ";" + Inches(window.bottom),
          "--background=#000000",
          "--foreground=#FFFFFF"};
}

}  // namespace vortaniq::pixels
