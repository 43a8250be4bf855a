#pragma once

#include <cstdint>
#include <vector>

#include "image/shape.h"

namespace vortaniq::image {

// The image of one layer built in the file's order: dark shapes joined, clear shapes cutting
// what the dark shapes before them drew. Shapes of one polarity in a row are joined or cut in
// one pass. Throws rs274x::GerberLimitError (with `line`) beyond the bounds of limits.h.
class LayerImage {
 public:
  void Draw(const Shape& shape, int line);
  void Clear(const Shape& shape, int line);
  // The image so far.
  [[nodiscard]] const Shape& Finished(int line);
  [[nodiscard]] bool Empty() const { return image_.empty() && dark_.empty(); }

 private:
  void ApplyClear(int line);
  void ApplyDark(int line);
  void CountWork(std::size_t vertices, int line);
  void CountClipping(std::size_t vertices, int line);

  Shape image_;
  Shape dark_;   // dark shapes since the last clear one
  Shape clear_;  // clear shapes since the last dark one
  std::size_t pending_vertices_ = 0;
  std::uint64_t clipped_vertices_ = 0;
};

// The count of vertices of the shape's paths.
[[nodiscard]] std::size_t VertexCount(const Shape& shape);

}  // namespace vortaniq::image
