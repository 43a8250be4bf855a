#include "image/hole_free_pieces.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "image/clipping_budget.h"

namespace vortaniq::image {
namespace {

using ClipperLib::cInt;

// A vertical line through the inside of the hole: strictly between its leftmost and rightmost
// points every such line crosses it. Of those lines the one in the middle of the widest gap
// between the x of its vertices, so that the cut meets no vertex of the hole.
cInt CutThrough(const Path& hole) {
  std::vector<cInt> xs;
  xs.reserve(hole.size());
  for (const ClipperLib::IntPoint& point : hole) xs.push_back(point.X);
  std::sort(xs.begin(), xs.end());
  cInt best_low = xs.front();
  cInt best_high = xs.front();
  for (std::size_t k = 1; k < xs.size(); ++k) {
    if (xs[k] - xs[k - 1] > best_high - best_low) {
      best_low = xs[k - 1];
      best_high = xs[k];
    }
  }
  return best_low + (best_high - best_low) / 2;
}

// One outer path with the holes directly inside it.
struct Part {
  Shape paths;  // the outer path first
};

void CollectParts(const ClipperLib::PolyNode& node, std::vector<Part>& parts) {
  for (const ClipperLib::PolyNode* outer : node.Childs) {
    Part part;
    part.paths.push_back(outer->Contour);
    for (const ClipperLib::PolyNode* hole : outer->Childs) {
      part.paths.push_back(hole->Contour);
      CollectParts(*hole, parts);  // islands inside the hole
    }
    parts.push_back(std::move(part));
  }
}

std::vector<Part> PartsOf(const Shape& shape, ClipperLib::ClipType operation, const Shape& clip) {
  ClipperLib::Clipper clipper;
  clipper.StrictlySimple(true);
  clipper.AddPaths(shape, ClipperLib::ptSubject, true);
  clipper.AddPaths(clip, ClipperLib::ptClip, true);
  ClipperLib::PolyTree tree;
  clipper.Execute(operation, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  std::vector<Part> parts;
  CollectParts(tree, parts);
  return parts;
}

Shape Window(cInt left, cInt right, const Box& box) {
  return {
      {{left, box.bottom - 1}, {right, box.bottom - 1}, {right, box.top + 1}, {left, box.top + 1}}};
}

// Cuts the part at the middle one of its holes' cut lines, so that each side keeps about half
// of the holes, until no piece has one.
void Split(Part part, std::vector<Path>& pieces, int depth) {
  if (part.paths.size() == 1) {
    pieces.push_back(std::move(part.paths.front()));
    return;
  }
  std::vector<cInt> cuts;
  cuts.reserve(part.paths.size() - 1);
  for (std::size_t k = 1; k < part.paths.size(); ++k) cuts.push_back(CutThrough(part.paths[k]));
  auto middle = cuts.begin() + static_cast<std::ptrdiff_t>(cuts.size() / 2);
  std::nth_element(cuts.begin(), middle, cuts.end());
  const cInt cut = *middle;
  const Box box = BoxOf(Shape{part.paths.front()});
  // Each side keeps at most half of the holes, so the depth stays near log2 of their count;
  // the bound only guards against a hole too thin for any cut to open (a thousandth of a mil),
  // which is then filled rather than lose the part around it.
  constexpr int kMaxDepth = 64;
  if (depth > kMaxDepth) {
    pieces.push_back(std::move(part.paths.front()));
    return;
  }
  // A part is clipping's own output, without crossings, so a window's four edges cross it at
  // most four times for each of its edges: nothing to count.
  for (const Shape& window : {Window(box.left - 1, cut, box), Window(cut, box.right + 1, box)}) {
    for (Part& side : PartsOf(part.paths, ClipperLib::ctIntersection, window)) {
      Split(std::move(side), pieces, depth + 1);
    }
  }
}

}  // namespace

std::vector<Path> HoleFreePieces(const Shape& shape, const Shape& cut) {
  CheckClipping(shape, cut);
  std::vector<Path> pieces;
  for (Part& part : PartsOf(shape, ClipperLib::ctDifference, cut)) {
    Split(std::move(part), pieces, 0);
  }
  return pieces;
}

}  // namespace vortaniq::image
