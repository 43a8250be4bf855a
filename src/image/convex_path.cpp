#include "image/convex_path.h"

namespace vortaniq::image {
namespace {

bool Small(const ClipperLib::IntPoint& point) {
  constexpr ClipperLib::cInt kLimit = ClipperLib::cInt{1} << 30;
  return point.X > -kLimit && point.X < kLimit && point.Y > -kLimit && point.Y < kLimit;
}

}  // namespace

bool IsConvex(const Path& path) {
  const std::size_t n = path.size();
  if (n < 3) return false;
  int turn = 0;         // +1 left, -1 right, 0 none yet
  int x_reversals = 0;  // changes of sense of the edges along x
  int x_sense = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const ClipperLib::IntPoint& a = path[k];
    const ClipperLib::IntPoint& b = path[(k + 1) % n];
    const ClipperLib::IntPoint& c = path[(k + 2) % n];
    // Beyond 2^30 units the products below could overflow.
    if (!Small(a)) return false;
    const ClipperLib::cInt cross = (b.X - a.X) * (c.Y - b.Y) - (b.Y - a.Y) * (c.X - b.X);
    const int side = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    if (side != 0) {
      if (turn != 0 && side != turn) return false;
      turn = side;
    }
    const int sense = b.X > a.X ? 1 : b.X < a.X ? -1 : 0;
    if (sense != 0) {
      if (x_sense != 0 && sense != x_sense) ++x_reversals;
      x_sense = sense;
    }
  }
  // Round once: in the ring of edges the sense along x changes twice, so at most twice in this
  // order (a path that goes round twice changes it four times).
  return turn != 0 && x_reversals <= 2;
}

}  // namespace vortaniq::image
