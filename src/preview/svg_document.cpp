#include "preview/svg_document.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "preview/svg_text.h"

namespace vortaniq::preview {
namespace {

constexpr std::string_view kStyle =
    "<style>path{fill:none;stroke:currentColor;stroke-linecap:round;stroke-linejoin:round}"
    ".a{fill:currentColor;stroke:none}.f{fill:currentColor}"
    "text{fill:currentColor;font-family:monospace;white-space:pre}</style>\n";

// Where the parts of the picture go, in SVG coordinates (mils, y down).
struct Layout {
  Box board;          // the extent drawn, y up
  double unit = 0.0;  // the legend's and the scale bar's letter size
  double margin = 0.0;
  double legend_x = 0.0;
  double legend_top = 0.0;
  double scale_y = 0.0;  // the scale bar's line
  double view_x = 0.0;
  double view_y = 0.0;
  double view_width = 0.0;
  double view_height = 0.0;
};

std::string LegendLabel(int layer, const LayerTable& layers) {
  return std::to_string(layer) + " " + std::string(layers.Name(layer));
}

Layout Plan(const Box& extent, const std::vector<int>& drawn, const LayerTable& layers) {
  Layout plan;
  plan.board = extent;
  if (plan.board.empty) {
    plan.board.Add(Point{0.0, 0.0});
    plan.board.Add(Point{1000.0, 1000.0});
  }
  const double width = plan.board.max_x - plan.board.min_x;
  const double height = plan.board.max_y - plan.board.min_y;
  const double size = std::max({width, height, 10.0});
  plan.unit = size / 40.0;
  plan.margin = size / 20.0;
  std::size_t longest = 8;
  for (int layer : drawn) longest = std::max(longest, LegendLabel(layer, layers).size());
  const double legend_width = (static_cast<double>(longest) * 0.62 + 2.0) * plan.unit;
  const double legend_height = (static_cast<double>(drawn.size()) * 1.5 + 0.5) * plan.unit;
  plan.legend_x = plan.board.max_x + plan.margin;
  plan.legend_top = -plan.board.max_y;
  plan.scale_y = -plan.board.min_y + plan.margin + plan.unit;
  plan.view_x = plan.board.min_x - plan.margin;
  plan.view_y = -plan.board.max_y - plan.margin;
  plan.view_width = plan.legend_x + legend_width + plan.margin - plan.view_x;
  const double bottom =
      std::max(plan.scale_y + 2.5 * plan.unit, plan.legend_top + legend_height) + plan.margin;
  plan.view_height = bottom - plan.view_y;
  return plan;
}

// 1, 2 or 5 times a power of ten, at most a quarter of the board's width.
double ScaleLength(const Box& board) {
  const double quarter = std::max((board.max_x - board.min_x) / 4.0, 0.01);
  const double power = std::pow(10.0, std::floor(std::log10(quarter)));
  for (double step : {5.0, 2.0, 1.0}) {
    if (step * power <= quarter) return step * power;
  }
  return power;
}

void Attribute(std::string& out, std::string_view name, double value) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendNumber(out, value);
  out += '"';
}

std::string Header(const Layout& plan) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"";
  // Blanks between all four numbers: the view box takes no sign as a separator.
  AppendNumber(out, plan.view_x);
  out += ' ';
  AppendNumber(out, plan.view_y);
  out += ' ';
  AppendNumber(out, plan.view_width);
  out += ' ';
  AppendNumber(out, plan.view_height);
  out += "\" style=\"background:#000\">\n";
  out += kStyle;
  out += "<rect id=\"background\" fill=\"#000\"";
  Attribute(out, "x", plan.view_x);
  Attribute(out, "y", plan.view_y);
  Attribute(out, "width", plan.view_width);
  Attribute(out, "height", plan.view_height);
  out += "/>\n";
  return out;
}

std::string Legend(const Layout& plan, const std::vector<int>& drawn, const LayerTable& layers) {
  std::string out = "<g id=\"legend\"";
  Attribute(out, "font-size", plan.unit);
  out += ">\n";
  double y = plan.legend_top;
  for (int layer : drawn) {
    out += "<g color=\"";
    out += layers.Colour(layer);
    out += "\"><rect class=\"a\"";
    Attribute(out, "x", plan.legend_x);
    Attribute(out, "y", y + 0.2 * plan.unit);
    Attribute(out, "width", plan.unit);
    Attribute(out, "height", plan.unit);
    out += "/><text";
    Attribute(out, "x", plan.legend_x + 1.5 * plan.unit);
    Attribute(out, "y", y + 1.1 * plan.unit);
    out += '>';
    AppendXmlText(out, LegendLabel(layer, layers));
    out += "</text></g>\n";
    y += 1.5 * plan.unit;
  }
  out += "</g>\n";
  return out;
}

std::string ScaleBar(const Layout& plan) {
  const double length = ScaleLength(plan.board);
  const double x = plan.board.min_x;
  const double y = plan.scale_y;
  const double tick = plan.unit / 2.0;
  std::string out = "<g id=\"scale\" color=\"#FFFFFF\"";
  Attribute(out, "font-size", plan.unit);
  out += "><path";
  Attribute(out, "stroke-width", plan.unit / 8.0);
  out += " d=\"M";
  AppendNumber(out, x);
  AppendNumber(out, y - tick);
  out += 'V';
  AppendNumber(out, y);
  out += 'H';
  AppendNumber(out, x + length);
  out += 'V';
  AppendNumber(out, y - tick);
  out += "\"/><text";
  Attribute(out, "x", x + length + plan.unit / 2.0);
  Attribute(out, "y", y);
  out += '>';
  AppendNumber(out, length);
  out += " mil</text></g>\n";
  return out;
}

}  // namespace

void WriteSvgDocument(SvgCanvas& canvas, const LayerTable& layers, BufferedFile& out) {
  const std::vector<int> drawn = canvas.LayersDrawn();
  const Layout plan = Plan(canvas.extent(), drawn, layers);
  out.Write(Header(plan));
  for (int layer : drawn) {
    std::string open = "<g id=\"layer-" + std::to_string(layer) + "\" color=\"";
    open += layers.Colour(layer);
    open += "\">\n";
    out.Write(open);
    canvas.CopyLayer(layer, out);
    out.Write("</g>\n");
  }
  out.Write(Legend(plan, drawn, layers));
  out.Write(ScaleBar(plan));
  out.Write("</svg>\n");
  out.Flush();
}

}  // namespace vortaniq::preview
