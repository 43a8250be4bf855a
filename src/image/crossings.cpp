#include "image/crossings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "image/convex_path.h"

namespace vortaniq::image {
namespace {

using ClipperLib::IntPoint;

struct Edge {
  IntPoint a;
  IntPoint b;
  std::uint32_t path = 0;  // among the paths of both shapes
  std::uint32_t index = 0;
  std::uint32_t path_size = 0;
};

// Counting gives up after this many pair tests for every edge, and this many more (edges so
// close together that a cell of the grid holds many of them), or after this many cells passed
// through for every edge (long edges criss-crossing the grid), and as many more.
constexpr std::uint64_t kTestsPerEdge = 128;
constexpr std::uint64_t kCellsPerEdge = 16;
constexpr std::uint64_t kWorkAllowance = 4'000'000;
// Up to this many paths, all of them convex, are bounded without the grid.
constexpr std::size_t kFewPaths = 8;
// The grid has about as many cells as edges, at most this many along each side.
constexpr std::size_t kMaxSide = 2048;

bool FollowEachOther(const Edge& e, const Edge& f) {
  if (e.path != f.path) return false;
  const auto next = [&](std::uint32_t k) { return k + 1 == e.path_size ? 0U : k + 1; };
  return next(e.index) == f.index || next(f.index) == e.index;
}

int Side(const IntPoint& from, const IntPoint& to, const IntPoint& point) {
  // In doubles: the products of coordinates in units could leave 64 bits; a rounding changes at
  // most whether edges that just touch are counted.
  const double cross = static_cast<double>(to.X - from.X) * static_cast<double>(point.Y - from.Y) -
                       static_cast<double>(to.Y - from.Y) * static_cast<double>(point.X - from.X);
  return (cross > 0.0) - (cross < 0.0);
}

bool Meet(const Edge& e, const Edge& f) {
  if (std::max(e.a.X, e.b.X) < std::min(f.a.X, f.b.X) ||
      std::max(f.a.X, f.b.X) < std::min(e.a.X, e.b.X) ||
      std::max(e.a.Y, e.b.Y) < std::min(f.a.Y, f.b.Y) ||
      std::max(f.a.Y, f.b.Y) < std::min(e.a.Y, e.b.Y)) {
    return false;
  }
  return Side(e.a, e.b, f.a) * Side(e.a, e.b, f.b) <= 0 &&
         Side(f.a, f.b, e.a) * Side(f.a, f.b, e.b) <= 0;
}

class Grid {
 public:
  Grid(const std::vector<Edge>& edges, const Box& box) {
    side_ = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(edges.size())))), 1,
        kMaxSide);
    left_ = static_cast<double>(box.left);
    bottom_ = static_cast<double>(box.bottom);
    const auto sides = static_cast<double>(side_);
    per_x_ = 1.0 / std::max(1.0, (static_cast<double>(box.right) - left_) / sides);
    per_y_ = 1.0 / std::max(1.0, (static_cast<double>(box.top) - bottom_) / sides);
  }

  [[nodiscard]] std::size_t cells() const { return side_ * side_; }

  [[nodiscard]] std::size_t side() const { return side_; }

  // Calls `visit` with every cell the edge passes through (and perhaps one beside it).
  template <typename Visit>
  void ForEachCell(const Edge& edge, Visit&& visit) const {
    const Span span = SpanOf(edge);
    const std::size_t last_column = Cell(span.x1);
    for (std::size_t column = Cell(span.x0); column <= last_column; ++column) {
      const auto [low, high] = RowsWithin(span, column);
      const std::size_t last_row = Cell(high);
      for (std::size_t row = Cell(low); row <= last_row; ++row) visit(row * side_ + column);
    }
  }

  // The lowest and highest y (in cells) of the edge within the column.
  [[nodiscard]] std::pair<double, double> RowsOf(const Edge& edge, std::size_t column) const {
    return RowsWithin(SpanOf(edge), column);
  }

 private:
  // The edge in cells, from left to right.
  struct Span {
    double x0, y0, x1, y1;
  };

  [[nodiscard]] Span SpanOf(const Edge& edge) const {
    Span span{(static_cast<double>(edge.a.X) - left_) * per_x_,
              (static_cast<double>(edge.a.Y) - bottom_) * per_y_,
              (static_cast<double>(edge.b.X) - left_) * per_x_,
              (static_cast<double>(edge.b.Y) - bottom_) * per_y_};
    if (span.x1 < span.x0) {
      std::swap(span.x0, span.x1);
      std::swap(span.y0, span.y1);
    }
    return span;
  }

  [[nodiscard]] static std::pair<double, double> RowsWithin(const Span& span, std::size_t column) {
    double start = span.y0;
    double end = span.y1;
    if (span.x1 > span.x0) {
      const double slope = (span.y1 - span.y0) / (span.x1 - span.x0);
      start = span.y0 + slope * (std::max(span.x0, static_cast<double>(column)) - span.x0);
      end = span.y0 + slope * (std::min(span.x1, static_cast<double>(column + 1)) - span.x0);
    }
    return std::minmax(start, end);
  }

  [[nodiscard]] std::size_t Cell(double coordinate) const {
    if (!(coordinate > 0.0)) return 0;
    return std::min(side_ - 1, static_cast<std::size_t>(coordinate));
  }

  std::size_t side_ = 1;
  double left_ = 0.0;
  double bottom_ = 0.0;
  double per_x_ = 1.0;  // cells per unit
  double per_y_ = 1.0;
};

// An edge within one cell of the grid: the lowest and highest y of it there.
struct CellPart {
  double low;
  double high;
  std::uint32_t edge;
};

void GatherEdges(const Shape& shape, std::uint32_t& path_number, std::vector<Edge>& edges) {
  for (const Path& path : shape) {
    const auto size = static_cast<std::uint32_t>(path.size());
    if (size >= 2) {
      for (std::uint32_t k = 0; k < size; ++k) {
        edges.push_back({path[k], path[k + 1 == size ? 0 : k + 1], path_number, k, size});
      }
    }
    ++path_number;
  }
}

bool Touch(const Box& a, const Box& b) {
  return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

// For a few convex paths, as most objects and the clear ones near them are: two of them cross
// at most twice for each edge of the one with fewer, and only where their boxes meet.
std::optional<std::uint64_t> ConvexBound(const Shape& a, const Shape& b) {
  if (a.size() + b.size() > kFewPaths) return std::nullopt;
  std::array<std::pair<std::size_t, Box>, kFewPaths> paths;
  std::size_t count = 0;
  for (const Shape* shape : {&a, &b}) {
    for (const Path& path : *shape) {
      if (path.size() < 3) continue;
      if (!IsConvex(path)) return std::nullopt;
      paths[count++] = {path.size(), BoxOf(path)};
    }
  }
  std::uint64_t bound = 0;
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = i + 1; j < count; ++j) {
      if (Touch(paths[i].second, paths[j].second)) {
        bound += 2 * std::min(paths[i].first, paths[j].first);
      }
    }
  }
  return bound;
}

}  // namespace

std::uint64_t CrossingsOf(const Shape& a, const Shape& b, std::uint64_t stop_after) {
  // Kept from call to call: a file's clipping counts many small shapes.
  thread_local std::vector<Edge> edges;
  thread_local std::vector<std::uint32_t> starts;
  thread_local std::vector<std::uint32_t> members;
  thread_local std::vector<std::uint32_t> filled;
  thread_local std::vector<std::pair<std::uint32_t, std::uint32_t>> placed;  // cell, edge
  if (const std::optional<std::uint64_t> bound = ConvexBound(a, b)) {
    return std::min(*bound, stop_after + 1);
  }
  edges.clear();
  std::uint32_t path_number = 0;
  GatherEdges(a, path_number, edges);
  GatherEdges(b, path_number, edges);
  if (edges.size() < 3) return 0;

  const Grid grid(edges, Around(BoxOf(a), BoxOf(b)));
  const std::uint64_t cells_bound = kCellsPerEdge * edges.size() + kWorkAllowance;
  const std::uint64_t tests_bound = kTestsPerEdge * edges.size() + kWorkAllowance;
  starts.assign(grid.cells() + 1, 0);
  placed.clear();
  for (std::uint32_t k = 0; k < edges.size(); ++k) {
    grid.ForEachCell(edges[k], [&](std::size_t cell) {
      ++starts[cell + 1];
      placed.push_back({static_cast<std::uint32_t>(cell), k});
    });
    if (placed.size() > cells_bound) return stop_after + 1;
  }
  for (std::size_t cell = 1; cell < starts.size(); ++cell) starts[cell] += starts[cell - 1];
  members.resize(placed.size());
  filled.assign(starts.begin(), starts.end() - 1);
  for (const auto& [cell, edge] : placed) members[filled[cell]++] = edge;

  // In each cell the edges are taken by their lowest y there, and each is tested against those
  // before it that reach up to it: close parallel edges along x are never tested in pairs.
  thread_local std::vector<CellPart> parts;
  thread_local std::vector<CellPart> active;
  std::uint64_t crossings = 0;
  std::uint64_t tests = 0;
  for (std::size_t cell = 0; cell < grid.cells(); ++cell) {
    if (starts[cell + 1] - starts[cell] < 2) continue;
    const std::size_t column = cell % grid.side();
    parts.clear();
    for (std::uint32_t k = starts[cell]; k < starts[cell + 1]; ++k) {
      const auto [low, high] = grid.RowsOf(edges[members[k]], column);
      parts.push_back({low, high, members[k]});
    }
    std::sort(parts.begin(), parts.end(),
              [](const CellPart& p, const CellPart& q) { return p.low < q.low; });
    active.clear();
    for (const CellPart& part : parts) {
      for (std::size_t j = 0; j < active.size();) {
        if (active[j].high < part.low) {
          active[j] = active.back();
          active.pop_back();
          continue;
        }
        if (++tests > tests_bound) return stop_after + 1;
        const Edge& e = edges[part.edge];
        const Edge& f = edges[active[j].edge];
        if (!FollowEachOther(e, f) && Meet(e, f) && ++crossings > stop_after) return crossings;
        ++j;
      }
      active.push_back(part);
    }
  }
  return crossings;
}

}  // namespace vortaniq::image
