#pragma once

#include <cstddef>
#include <vector>

#include "image/shape.h"

namespace vortaniq::image {

// The clear objects of a file, each with its place among all objects (0, 1, 2, ... in the
// file's order), to find the dark objects that a later clear object overlaps.
class ClearObjects {
 public:
  // Objects are added in the file's order. Throws rs274x::GerberLimitError (with `line`)
  // beyond kMaxClearVertices.
  void Add(std::size_t place, Shape shape, int line);
  // Indexes the objects added; call once, after the last Add.
  void Index();
  // A clear object comes after `place`.
  [[nodiscard]] bool AnyAfter(std::size_t place) const {
    return !objects_.empty() && objects_.back().place > place;
  }
  // A clear object after `place` covers part of the shape.
  [[nodiscard]] bool CutsLater(std::size_t place, const Shape& shape) const;

 private:
  struct Box {
    ClipperLib::cInt left = 0;
    ClipperLib::cInt bottom = 0;
    ClipperLib::cInt right = 0;
    ClipperLib::cInt top = 0;
  };
  struct Object {
    std::size_t place = 0;
    Shape shape;
    Box box;
  };
  [[nodiscard]] bool Cuts(const Object& object, const Box& box, const Shape& shape) const;
  static Box BoxOf(const Shape& shape);

  std::vector<Object> objects_;
  std::size_t vertices_ = 0;
  // A grid over the objects' boxes: each cell lists the objects that reach into it, in order;
  // objects spanning too many cells are kept in `wide_` instead.
  Box extent_;
  ClipperLib::cInt cell_ = 1;
  std::size_t columns_ = 0;
  std::size_t rows_ = 0;
  std::vector<std::vector<std::size_t>> cells_;
  std::vector<std::size_t> wide_;
};

}  // namespace vortaniq::image
