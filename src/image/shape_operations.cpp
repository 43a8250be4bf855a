#include "image/shape_operations.h"

#include "image/clipping_budget.h"

namespace vortaniq::image {
namespace {

Shape Execute(ClipperLib::ClipType operation, const Shape& subject, const Shape& clip) {
  CheckClipping(subject, clip);
  ClipperLib::Clipper clipper;
  clipper.AddPaths(subject, ClipperLib::ptSubject, true);
  clipper.AddPaths(clip, ClipperLib::ptClip, true);
  Shape result;
  clipper.Execute(operation, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return result;
}

}  // namespace

Shape Joined(const Shape& paths) { return Execute(ClipperLib::ctUnion, paths, {}); }

Shape Joined(const Shape& a, const Shape& b) { return Execute(ClipperLib::ctUnion, a, b); }

Shape Cut(const Shape& a, const Shape& b) { return Execute(ClipperLib::ctDifference, a, b); }

}  // namespace vortaniq::image
