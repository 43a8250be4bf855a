#include "convert/negative_image.h"

#include <algorithm>
#include <string>
#include <utility>

#include "convert/clear_polarity.h"
#include "image/hole_free_pieces.h"
#include "image/limits.h"
#include "image/object_outlines.h"
#include "image/shape_operations.h"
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
  if (outline.empty()) return;
  vertices_ += image::VertexCount(outline);
  if (vertices_ > image::kMaxClearVertices) {
    throw rs274x::GerberLimitError(line, "the objects of the negative image have more than " +
                                             std::to_string(image::kMaxClearVertices) +
                                             " vertices");
  }
  const image::Box box = image::BoxOf(outline);
  extent_ = any_ ? image::Around(extent_, box) : box;
  any_ = true;
  if (clear != gathered_clear_ && !gathered_.empty()) ApplyGathered();
  gathered_clear_ = clear;
  gathered_.insert(gathered_.end(), std::make_move_iterator(outline.begin()),
                   std::make_move_iterator(outline.end()));
}

void NegativeImage::ApplyGathered() {
  drawn_ = gathered_clear_ ? image::Cut(drawn_, image::Joined(gathered_))
                           : image::Joined(drawn_, gathered_);
  gathered_.clear();
}

void NegativeImage::Finish(std::vector<image::Path>& replacement) {
  if (!any_) return;
  ApplyGathered();
  const image::Shape extent{image::Path{{extent_.left, extent_.bottom},
                                        {extent_.right, extent_.bottom},
                                        {extent_.right, extent_.top},
                                        {extent_.left, extent_.top}}};
  replacement = image::HoleFreePieces(extent, drawn_);
}

}  // namespace vortaniq
