#pragma once

#include <cstddef>
#include <cstdint>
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
  // A clear object after `place` has a box that overlaps `box`: the object within it may be
  // cut, and is worth its outline.
  [[nodiscard]] bool AnyLaterWithin(std::size_t place, const Box& box);
  // As AnyLaterWithin, for an object that lies within `reach` mils of the segment from `start`
  // to `end` (a point when they are alike): a clear object whose disc (see Object) stays
  // farther off cannot cut it, and its outline need not be made.
  [[nodiscard]] bool AnyLaterNear(std::size_t place, const Box& box, rs274x::Point start,
                                  rs274x::Point end, double reach);
  // The clear objects after `place` whose boxes overlap the shape's (none: nothing cuts it, also
  // when each of them lies apart from the shape, as a round pad beside the corner of a square).
  // Throws rs274x::GerberLimitError (with `line`) once the vertices passed through clipping
  // in all pass kMaxClippedVertices.
  [[nodiscard]] Shape LaterCutsOf(std::size_t place, const Shape& shape, int line);

 private:
  struct Object {
    std::size_t place = 0;
    Shape shape;
    Box box;
    // A disc that holds the shape: about its box's centre, through its farthest vertex.
    ClipperLib::IntPoint centre;
    double radius = 0.0;
  };
  // The objects after `place` whose boxes overlap `box`, into candidates_.
  void FindCandidates(std::size_t place, const Box& box);
  // Adds the object to the candidates, once, when its box overlaps `box`.
  void Consider(std::size_t object, const Box& box);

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
  std::vector<std::size_t> last_query_;  // per object: the query that last considered it, + 1
  std::size_t queries_ = 0;
  std::vector<std::size_t> candidates_;
  std::uint64_t clipped_vertices_ = 0;
};

}  // namespace vortaniq::image
