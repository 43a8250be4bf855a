#include "convert/cut_out_flash.h"

#include <optional>

#include "convert/polygon_text.h"
#include "gerber/write_flash.h"
#include "image/hole_free_pieces.h"
#include "image/object_outlines.h"
#include "text/text_value.h"
#include "text/write_items.h"

namespace vortaniq {
namespace {

struct Ring {
  rs274x::Point centre;
  double outer = 0.0;  // diameters, mils
  double inner = 0.0;
};

// A disc with a smaller round hole at its centre, and nothing else.
std::optional<Ring> RingOf(const rs274x::ApertureShape& shape) {
  using Kind = rs274x::ShapePrimitive::Kind;
  if (shape.primitives.size() != 2) return std::nullopt;
  const rs274x::ShapePrimitive& disc = shape.primitives[0];
  const rs274x::ShapePrimitive& hole = shape.primitives[1];
  if (disc.kind != Kind::kCircle || hole.kind != Kind::kCircle || !disc.exposure_on ||
      hole.exposure_on || disc.centre != hole.centre || !(hole.diameter > 0.0) ||
      !(hole.diameter < disc.diameter)) {
    return std::nullopt;
  }
  return Ring{disc.centre, disc.diameter, hole.diameter};
}

}  // namespace

void WriteCutOutFlash(OutputChannel& script, const rs274x::ApertureShape& shape, rs274x::Point at,
                      const std::function<void()>& before_polygons) {
  if (const std::optional<Ring> ring = RingOf(shape)) {
    // EAGLE draws a circle of a width as a ring of that width about its radius.
    const float x = ToSingle(at.x) + ToSingle(ring->centre.x);
    const float y = ToSingle(at.y) + ToSingle(ring->centre.y);
    const float width = ToSingle((ring->outer - ring->inner) / 2.0);
    const float radius = ToSingle((ring->outer + ring->inner) / 4.0);
    WriteItems(script).Picture(RingPicture(), {width, x, y, x + radius, y}).EndLine();
    return;
  }
  const std::vector<image::Path> pieces =
      image::HoleFreePieces(image::FlashOutline(shape, rs274x::Matrix2{}, at));
  if (pieces.empty()) return;
  before_polygons();
  WriteItems out(script);
  WriteFilledPolygons(out, pieces);
}

}  // namespace vortaniq
