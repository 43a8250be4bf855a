#include "convert/negative_image.h"

#include <string>
#include <utility>

#include "convert/clear_polarity.h"
#include "image/limits.h"
#include "image/object_outlines.h"
#include "rs274x/gerber_limit_error.h"

namespace vortaniq {

bool NegativeImage::OperationTaken(std::size_t /*place*/, const rs274x::Operation& operation,
                                   rs274x::OpCode op, float width,
                                   std::vector<image::Path>& /*replacement*/) {
  Add(OutlineOf(operation, op, static_cast<double>(width)),
      operation.polarity == rs274x::Polarity::kClear, operation.line);
  return true;
}

bool NegativeImage::RegionTaken(std::size_t /*place*/, const rs274x::Contour& contour,
                                rs274x::Polarity polarity,
                                std::vector<image::Path>& /*replacement*/) {
  Add(image::ContourOutline(contour), polarity == rs274x::Polarity::kClear, contour.line);
  return true;
}

void NegativeImage::Add(image::Shape outline, bool clear, int line) {
  if (objects_.vertices() + image::VertexCount(outline) > image::kMaxClearVertices) {
    throw rs274x::GerberLimitError(line, "the objects of the negative image have more than " +
                                             std::to_string(image::kMaxClearVertices) +
                                             " vertices");
  }
  objects_.Add(std::move(outline), clear);
}

void NegativeImage::Finish(std::vector<image::Path>& replacement) {
  if (objects_.empty()) return;
  replacement = objects_.LeftClear(objects_.extent());
}

}  // namespace vortaniq
