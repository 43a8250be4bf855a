#include "image/clear_objects.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "image/layer_image.h"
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

ClearObjects::Box ClearObjects::BoxOf(const Shape& shape) {
  Box box{std::numeric_limits<cInt>::max(), std::numeric_limits<cInt>::max(),
          std::numeric_limits<cInt>::min(), std::numeric_limits<cInt>::min()};
  for (const Path& path : shape) {
    for (const ClipperLib::IntPoint& point : path) {
      box.left = std::min(box.left, point.X);
      box.bottom = std::min(box.bottom, point.Y);
      box.right = std::max(box.right, point.X);
      box.top = std::max(box.top, point.Y);
    }
  }
  return box;
}

namespace {

bool Meet(cInt left1, cInt right1, cInt left2, cInt right2) {
  return left1 < right2 && left2 < right1;
}

}  // namespace

void ClearObjects::Add(std::size_t place, Shape shape, int line) {
  if (shape.empty()) return;
  vertices_ += VertexCount(shape);
  if (vertices_ > kMaxClearVertices) {
    throw rs274x::GerberLimitError(line, "the objects of clear polarity have more than " +
                                             std::to_string(kMaxClearVertices) + " vertices");
  }
  const Box box = BoxOf(shape);
  objects_.push_back({place, std::move(shape), box});
}

void ClearObjects::Index() {
  if (objects_.empty()) return;
  extent_ = objects_.front().box;
  for (const Object& object : objects_) {
    extent_.left = std::min(extent_.left, object.box.left);
    extent_.bottom = std::min(extent_.bottom, object.box.bottom);
    extent_.right = std::max(extent_.right, object.box.right);
    extent_.top = std::max(extent_.top, object.box.top);
  }
  const auto side = static_cast<std::size_t>(std::ceil(std::sqrt(objects_.size())));
  columns_ = std::clamp<std::size_t>(side, 1, kMaxColumns);
  const cInt span = std::max(extent_.right - extent_.left, extent_.top - extent_.bottom);
  cell_ = span / static_cast<cInt>(columns_) + 1;
  columns_ = static_cast<std::size_t>((extent_.right - extent_.left) / cell_ + 1);
  rows_ = static_cast<std::size_t>((extent_.top - extent_.bottom) / cell_ + 1);
  cells_.assign(columns_ * rows_, {});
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

bool ClearObjects::Cuts(const Object& object, const Box& box, const Shape& shape) const {
  if (!Meet(object.box.left, object.box.right, box.left, box.right) ||
      !Meet(object.box.bottom, object.box.top, box.bottom, box.top)) {
    return false;
  }
  ClipperLib::Clipper clipper;
  clipper.AddPaths(object.shape, ClipperLib::ptSubject, true);
  clipper.AddPaths(shape, ClipperLib::ptClip, true);
  Shape common;
  clipper.Execute(ClipperLib::ctIntersection, common, ClipperLib::pftNonZero,
                  ClipperLib::pftNonZero);
  return !common.empty();
}

bool ClearObjects::CutsLater(std::size_t place, const Shape& shape) const {
  if (!AnyAfter(place) || shape.empty()) return false;
  const Box box = BoxOf(shape);
  if (!Meet(extent_.left, extent_.right + 1, box.left, box.right + 1) ||
      !Meet(extent_.bottom, extent_.top + 1, box.bottom, box.top + 1)) {
    return false;
  }
  // Lists hold objects in the file's order: the later ones stand at their end.
  const auto later_in = [&](const std::vector<std::size_t>& list) {
    for (auto k = list.rbegin(); k != list.rend() && objects_[*k].place > place; ++k) {
      if (Cuts(objects_[*k], box, shape)) return true;
    }
    return false;
  };
  if (later_in(wide_)) return true;
  const cInt x0 = std::max<cInt>(0, (box.left - extent_.left) / cell_);
  const cInt x1 =
      std::min<cInt>(static_cast<cInt>(columns_) - 1, (box.right - extent_.left) / cell_);
  const cInt y0 = std::max<cInt>(0, (box.bottom - extent_.bottom) / cell_);
  const cInt y1 = std::min<cInt>(static_cast<cInt>(rows_) - 1, (box.top - extent_.bottom) / cell_);
  if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxQueryCells) {
    for (auto k = objects_.rbegin(); k != objects_.rend() && k->place > place; ++k) {
      if (Cuts(*k, box, shape)) return true;
    }
    return false;
  }
  for (cInt y = y0; y <= y1; ++y) {
    for (cInt x = x0; x <= x1; ++x) {
      if (later_in(cells_[static_cast<std::size_t>(y) * columns_ + static_cast<std::size_t>(x)])) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace vortaniq::image
