#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/shape.h"

namespace vortaniq::image {

// Objects in the order drawn, each dark or clear, and what they leave clear within a window:
// a point is dark where the last object that covers it is dark. One sweep of the polygon library
// over many objects at once takes time that grows with the square of the edges crossing each
// of its lines, so many objects are worked out tile by tile: the window is halved at the median
// of the objects, again and again, until a tile holds few vertices, and each tile takes the
// objects that reach into it. The pieces of neighbouring tiles meet along the tiles' edges.
class LayeredObjects {
 public:
  void Add(Shape outline, bool clear);

  [[nodiscard]] bool empty() const { return objects_.empty(); }
  [[nodiscard]] std::size_t vertices() const { return vertices_; }
  // The smallest box that holds every object (empty(): none).
  [[nodiscard]] const Box& extent() const { return extent_; }

  // What the objects leave clear of the window, as polygons without holes.
  [[nodiscard]] std::vector<Path> LeftClear(const Box& window) const;

 private:
  struct Object {
    Shape outline;
    Box box;
    bool clear = false;
  };
  using Indexes = std::vector<std::uint32_t>;

  void Tile(const Box& window, const Indexes& objects, std::size_t vertices, int depth,
            std::vector<Path>& pieces) const;
  void LeftClearOfTile(const Box& window, const Indexes& objects, std::vector<Path>& pieces) const;

  std::vector<Object> objects_;
  std::size_t vertices_ = 0;
  Box extent_;
};

}  // namespace vortaniq::image
