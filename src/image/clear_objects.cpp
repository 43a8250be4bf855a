#include "image/clear_objects.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "image/disc_apart.h"
#include "image/limits.h"
#include "rs274x/gerber_limit_error.h"

namespace vortaniq::image {
namespace {

using ClipperLib::cInt;

// An object reaching into more cells than this is looked at for every query instead; a query
// over more cells than kMaxQueryCells looks at every object.
constexpr cInt kMaxCellsOfAnObject = 64;
constexpr cInt kMaxQueryCells = 4096;
constexpr std::size_t kMaxColumns = 1024;

}  // namespace

void ClearObjects::Add(std::size_t place, Shape shape, int line) {
  if (shape.empty()) return;
  vertices_ += VertexCount(shape);
  if (vertices_ > kMaxClearVertices) {
    throw rs274x::GerberLimitError(line, "the objects of clear polarity have more than " +
                                             std::to_string(kMaxClearVertices) + " vertices");
  }
  const Box box = BoxOf(shape);
  const ClipperLib::IntPoint centre{box.left + (box.right - box.left) / 2,
                                    box.bottom + (box.top - box.bottom) / 2};
  double radius = 0.0;
  for (const Path& path : shape) {
    for (const ClipperLib::IntPoint& point : path) {
      radius = std::max(radius, std::hypot(static_cast<double>(point.X - centre.X),
                                           static_cast<double>(point.Y - centre.Y)));
    }
  }
  objects_.push_back({place, std::move(shape), box, centre, radius});
}

void ClearObjects::Index() {
  if (objects_.empty()) return;
  extent_ = objects_.front().box;
  for (const Object& object : objects_) extent_ = Around(extent_, object.box);
  const auto side = static_cast<std::size_t>(std::ceil(std::sqrt(objects_.size())));
  columns_ = std::clamp<std::size_t>(side, 1, kMaxColumns);
  const cInt span = std::max(extent_.right - extent_.left, extent_.top - extent_.bottom);
  cell_ = span / static_cast<cInt>(columns_) + 1;
  columns_ = static_cast<std::size_t>((extent_.right - extent_.left) / cell_ + 1);
  rows_ = static_cast<std::size_t>((extent_.top - extent_.bottom) / cell_ + 1);
  cells_.assign(columns_ * rows_, {});
  last_query_.assign(objects_.size(), 0);
  for (std::size_t k = 0; k < objects_.size(); ++k) {
    const Box& box = objects_[k].box;
    const cInt x0 = (box.left - extent_.left) / cell_;
    const cInt x1 = (box.right - extent_.left) / cell_;
    const cInt y0 = (box.bottom - extent_.bottom) / cell_;
    const cInt y1 = (box.top - extent_.bottom) / cell_;
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsOfAnObject) {
      wide_.push_back(k);
      continue;
    }
    for (cInt y = y0; y <= y1; ++y) {
      for (cInt x = x0; x <= x1; ++x) {
        cells_[static_cast<std::size_t>(y) * columns_ + static_cast<std::size_t>(x)].push_back(k);
      }
    }
  }
}

void ClearObjects::Consider(std::size_t object, const Box& box) {
  if (last_query_[object] == queries_) return;
  last_query_[object] = queries_;
  if (Overlap(objects_[object].box, box)) candidates_.push_back(object);
}

void ClearObjects::FindCandidates(std::size_t place, const Box& box) {
  candidates_.clear();
  if (!AnyAfter(place) || !Overlap(extent_, box)) return;
  ++queries_;
  // Lists hold objects in the file's order: the later ones stand at their end.
  const auto consider_later_in = [&](const std::vector<std::size_t>& list) {
    for (auto k = list.rbegin(); k != list.rend() && objects_[*k].place > place; ++k) {
      Consider(*k, box);
    }
  };
  consider_later_in(wide_);
  const cInt x0 = std::max<cInt>(0, (box.left - extent_.left) / cell_);
  const cInt x1 =
      std::min<cInt>(static_cast<cInt>(columns_) - 1, (box.right - extent_.left) / cell_);
  const cInt y0 = std::max<cInt>(0, (box.bottom - extent_.bottom) / cell_);
  const cInt y1 = std::min<cInt>(static_cast<cInt>(rows_) - 1, (box.top - extent_.bottom) / cell_);
  if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxQueryCells) {
    for (std::size_t k = objects_.size(); k > 0 && objects_[k - 1].place > place; --k) {
      Consider(k - 1, box);
    }
    return;
  }
  for (cInt y = y0; y <= y1; ++y) {
    for (cInt x = x0; x <= x1; ++x) {
      consider_later_in(
          cells_[static_cast<std::size_t>(y) * columns_ + static_cast<std::size_t>(x)]);
    }
  }
}

bool ClearObjects::AnyLaterWithin(std::size_t place, const Box& box) {
  FindCandidates(place, box);
  return !candidates_.empty();
}

bool ClearObjects::AnyLaterNear(std::size_t place, const Box& box, rs274x::Point start,
                                rs274x::Point end, double reach) {
  FindCandidates(place, box);
  if (candidates_.empty()) return false;
  const double start_x = start.x * kUnitsPerMil;
  const double start_y = start.y * kUnitsPerMil;
  const double end_x = end.x * kUnitsPerMil;
  const double end_y = end.y * kUnitsPerMil;
  return std::any_of(candidates_.begin(), candidates_.end(), [&](std::size_t k) {
    const Object& object = objects_[k];
    const auto x = static_cast<double>(object.centre.X);
    const auto y = static_cast<double>(object.centre.Y);
    // Two units of margin: the rounding of the outline's vertices, and of these doubles.
    const double near = object.radius + reach * kUnitsPerMil + 2.0;
    return SquaredDistanceToSegment(start_x - x, start_y - y, end_x - x, end_y - y) <= near * near;
  });
}

Shape ClearObjects::LaterCutsOf(std::size_t place, const Shape& shape, int line) {
  if (shape.empty()) return {};
  FindCandidates(place, BoxOf(shape));
  const bool all_apart = std::all_of(candidates_.begin(), candidates_.end(), [&](std::size_t k) {
    return ApartFromDisc(shape, objects_[k].centre, objects_[k].radius);
  });
  if (all_apart) return {};
  Shape cuts;
  for (const std::size_t k : candidates_) {
    cuts.insert(cuts.end(), objects_[k].shape.begin(), objects_[k].shape.end());
  }
  clipped_vertices_ += VertexCount(cuts) + VertexCount(shape);
  if (clipped_vertices_ > kMaxClippedVertices) {
    throw rs274x::GerberLimitError(line, "clear polarity would cut more than " +
                                             std::to_string(kMaxClippedVertices) +
                                             " vertices of objects in all");
  }
  return cuts;
}

}  // namespace vortaniq::image
