#include "image/layer_image.h"

#include <string>

#include "image/limits.h"
#include "image/shape_operations.h"
#include "rs274x/gerber_limit_error.h"

namespace vortaniq::image {

std::size_t VertexCount(const Shape& shape) {
  std::size_t count = 0;
  for (const Path& path : shape) count += path.size();
  return count;
}

void LayerImage::CountWork(std::size_t vertices, int line) {
  pending_vertices_ += vertices;
  if (pending_vertices_ > kMaxImageVertices) {
    throw rs274x::GerberLimitError(line, "the objects that clear polarity cuts have more than " +
                                             std::to_string(kMaxImageVertices) + " vertices");
  }
}

void LayerImage::CountClipping(std::size_t vertices, int line) {
  clipped_vertices_ += VertexCount(image_) + vertices;
  if (clipped_vertices_ > kMaxClippedVertices) {
    throw rs274x::GerberLimitError(
        line, "clear polarity would cut more than " + std::to_string(kMaxClippedVertices) +
                  " vertices: too many changes between dark and clear objects");
  }
}

void LayerImage::ApplyDark(int line) {
  if (dark_.empty()) return;
  CountClipping(VertexCount(dark_), line);
  image_ = Joined(image_, dark_);
  dark_.clear();
  pending_vertices_ = VertexCount(image_);
}

void LayerImage::ApplyClear(int line) {
  if (clear_.empty()) return;
  CountClipping(VertexCount(clear_), line);
  image_ = Cut(image_, clear_);
  clear_.clear();
  pending_vertices_ = VertexCount(image_);
}

void LayerImage::Draw(const Shape& shape, int line) {
  ApplyClear(line);
  CountWork(VertexCount(shape), line);
  dark_.insert(dark_.end(), shape.begin(), shape.end());
}

void LayerImage::Clear(const Shape& shape, int line) {
  ApplyDark(line);
  // A clear shape cuts only what was drawn before it.
  if (image_.empty()) return;
  CountWork(VertexCount(shape), line);
  clear_.insert(clear_.end(), shape.begin(), shape.end());
}

const Shape& LayerImage::Finished(int line) {
  ApplyClear(line);
  ApplyDark(line);
  return image_;
}

}  // namespace vortaniq::image
