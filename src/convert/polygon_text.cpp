#include "convert/polygon_text.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "gerber/write_flash.h"
#include "text/text_value.h"

namespace vortaniq {
namespace {

// A polygon's vertices stand a point a line. They are written in runs of up to kPointsInARun,
// each run through one picture of as many point lines.
constexpr std::size_t kPointsInARun = 32;
const Picture& PointLinesPicture(std::size_t points) {
  static const std::vector<Picture> pictures = [] {
    std::vector<Picture> made;
    std::string text;
    for (std::size_t k = 0; k < kPointsInARun; ++k) {
      text.append(kPointField).append("\r\n");
      made.emplace_back(text);
    }
    return made;
  }();
  return pictures[points - 1];
}

}  // namespace

const Picture& PolygonPicture() {
  static const Picture picture("POLYGON ###.## ");
  return picture;
}

void WritePointLines(WriteItems& out, const std::vector<rs274x::Point>& vertices, float x,
                     float y) {
  std::array<PictureValue, 2 * kPointsInARun> values;
  for (std::size_t first = 0; first < vertices.size(); first += kPointsInARun) {
    const std::size_t points = std::min(kPointsInARun, vertices.size() - first);
    for (std::size_t k = 0; k < points; ++k) {
      const rs274x::Point& vertex = vertices[first + k];
      values[2 * k] = x + ToSingle(vertex.x);
      values[2 * k + 1] = y + ToSingle(vertex.y);
    }
    out.Picture(PointLinesPicture(points), std::span(values.data(), 2 * points));
  }
}

void WriteFilledPolygon(WriteItems& out, const std::vector<rs274x::Point>& vertices, float x,
                        float y) {
  out.Picture(PolygonPicture(), {kPolygonWidth});
  WritePointLines(out, vertices, x, y);
  const rs274x::Point& first = vertices.front();
  out.Picture(PointPicture(), {x + ToSingle(first.x), y + ToSingle(first.y)}).Text(";").EndLine();
}

void WriteFilledPolygons(WriteItems& out, const std::vector<image::Path>& pieces) {
  std::vector<rs274x::Point> vertices;
  for (const image::Path& piece : pieces) {
    if (piece.size() < 3) continue;
    vertices.clear();
    for (const ClipperLib::IntPoint& point : piece) vertices.push_back(image::ToMils(point));
    WriteFilledPolygon(out, vertices, 0.0F, 0.0F);
  }
}

}  // namespace vortaniq
