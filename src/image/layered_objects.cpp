#include "image/layered_objects.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "image/clipping_budget.h"
#include "image/hole_free_pieces.h"
#include "image/shape_operations.h"

namespace vortaniq::image {
namespace {

using ClipperLib::cInt;

// A tile of at most this many vertices is worked out in one sweep. A file with fewer is never
// tiled, so its pieces do not depend on this figure.
constexpr std::size_t kVerticesOfATile = 3000;
// Halvings at most: beyond them objects that all reach across a tile are worked out at once.
constexpr int kMaxTileDepth = 40;

Shape RectangleOf(const Box& box) {
  return {Path{
      {box.left, box.bottom}, {box.right, box.bottom}, {box.right, box.top}, {box.left, box.top}}};
}

}  // namespace

void LayeredObjects::Add(Shape outline, bool clear) {
  if (outline.empty()) return;
  const Box box = BoxOf(outline);
  extent_ = objects_.empty() ? box : Around(extent_, box);
  vertices_ += VertexCount(outline);
  objects_.push_back({std::move(outline), box, clear});
}

std::vector<Path> LayeredObjects::LeftClear(const Box& window) const {
  Indexes all(objects_.size());
  std::iota(all.begin(), all.end(), 0U);
  std::vector<Path> pieces;
  Tile(window, all, vertices_, 0, pieces);
  return pieces;
}

void LayeredObjects::Tile(const Box& window, const Indexes& objects, std::size_t vertices,
                          int depth, std::vector<Path>& pieces) const {
  const bool across = window.right - window.left >= window.top - window.bottom;
  const cInt low_end = across ? window.left : window.bottom;
  const cInt high_end = across ? window.right : window.top;
  if (vertices <= kVerticesOfATile || depth >= kMaxTileDepth || high_end - low_end < 2) {
    LeftClearOfTile(window, objects, pieces);
    return;
  }
  // The cut at the median of the objects' middles, strictly inside the window.
  std::vector<cInt> middles;
  middles.reserve(objects.size());
  for (const std::uint32_t k : objects) {
    const Box& box = objects_[k].box;
    middles.push_back(across ? box.left + (box.right - box.left) / 2
                             : box.bottom + (box.top - box.bottom) / 2);
  }
  const auto median = middles.begin() + static_cast<std::ptrdiff_t>(middles.size() / 2);
  std::nth_element(middles.begin(), median, middles.end());
  const cInt cut = std::clamp(*median, low_end + 1, high_end - 1);
  Box low = window;
  Box high = window;
  (across ? low.right : low.top) = cut;
  (across ? high.left : high.bottom) = cut;
  Indexes low_objects;
  Indexes high_objects;
  std::size_t low_vertices = 0;
  std::size_t high_vertices = 0;
  for (const std::uint32_t k : objects) {
    const Object& object = objects_[k];
    const std::size_t count = VertexCount(object.outline);
    if (Overlap(object.box, low)) {
      low_objects.push_back(k);
      low_vertices += count;
    }
    if (Overlap(object.box, high)) {
      high_objects.push_back(k);
      high_vertices += count;
    }
  }
  if (2 * (low_vertices + high_vertices) > 3 * vertices) {
    // Most objects reach across the cut: the halves would work most of them out twice.
    LeftClearOfTile(window, objects, pieces);
    return;
  }
  Tile(low, low_objects, low_vertices, depth + 1, pieces);
  Tile(high, high_objects, high_vertices, depth + 1, pieces);
}

void LayeredObjects::LeftClearOfTile(const Box& window, const Indexes& objects,
                                     std::vector<Path>& pieces) const {
  // Every clipping below works on pieces of the objects' outlines, and what the window's edges
  // cut of them: the crossings it meets are those of the outlines, counted here once.
  Shape outlines;
  for (const std::uint32_t k : objects) {
    outlines.insert(outlines.end(), objects_[k].outline.begin(), objects_[k].outline.end());
  }
  CheckClipping({}, outlines);
  const ClippingOfCountedOutlines counted;
  // The objects of one polarity in a row are joined, then joined to or cut out of what the
  // objects before them drew.
  Shape drawn;
  Shape gathered;
  bool gathered_clear = false;
  const auto apply_gathered = [&] {
    drawn = gathered_clear ? Cut(drawn, Joined(gathered)) : Joined(drawn, gathered);
    gathered.clear();
  };
  for (const std::uint32_t k : objects) {
    const Object& object = objects_[k];
    if (object.clear != gathered_clear && !gathered.empty()) apply_gathered();
    gathered_clear = object.clear;
    gathered.insert(gathered.end(), object.outline.begin(), object.outline.end());
  }
  apply_gathered();
  std::vector<Path> tile = HoleFreePieces(RectangleOf(window), drawn);
  pieces.insert(pieces.end(), std::make_move_iterator(tile.begin()),
                std::make_move_iterator(tile.end()));
}

}  // namespace vortaniq::image
