#pragma once

#include <cstddef>
#include <vector>

#include "convert/script_plotter.h"
#include "image/layered_objects.h"
#include "image/shape.h"

namespace vortaniq {

// A negative image (%IPNEG) is dark everywhere but where the file draws: within the image's
// extent, the smallest rectangle along the axes that holds every object, it is what the objects
// (dark and clear alike, in order) leave clear. The script draws none of the objects, only that
// rest, as filled polygons without holes on the wire layer after the last object.
class NegativeImage final : public ObjectRouter {
 public:
  void Finish(std::vector<image::Path>& replacement) override;

 private:
  bool OperationTaken(std::size_t place, const rs274x::Operation& operation, rs274x::OpCode op,
                      float width, std::vector<image::Path>& replacement) override;
  bool RegionTaken(std::size_t place, const rs274x::Contour& contour, rs274x::Polarity polarity,
                   std::vector<image::Path>& replacement) override;
  void Add(image::Shape outline, bool clear, int line);

  image::LayeredObjects objects_;
};

}  // namespace vortaniq
