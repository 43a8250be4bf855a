#pragma once

#include <cstddef>
#include <vector>

#include "convert/script_plotter.h"
#include "image/shape.h"

namespace vortaniq {

// A negative image (%IPNEG) is dark everywhere but where the file draws: within the image's
// extent, the smallest rectangle along the axes that holds every object, it is what the objects
// (dark and clear alike, in order) leave clear. The script draws none of the objects, only that
// rest, as filled polygons without holes on the wire layer after the last object.
class NegativeImage final : public ObjectRouter {
 public:
  bool TakesOperation(std::size_t place, const rs274x::Operation& operation, rs274x::OpCode op,
                      float width, std::vector<image::Path>& replacement) override;
  bool TakesRegion(std::size_t place, const rs274x::Contour& contour, rs274x::Polarity polarity,
                   std::vector<image::Path>& replacement) override;
  void Finish(std::vector<image::Path>& replacement) override;

  // The reading has passed the object at `place` (0, 1, 2, ... among all objects).
  [[nodiscard]] bool PastObject(std::size_t place) const { return seen_ > place; }

 private:
  void Add(image::Shape outline, bool clear, int line);
  // The objects of one polarity gathered since the last change, joined into or cut out of the
  // objects before them.
  void ApplyGathered();

  image::Shape drawn_;     // what the objects before the gathered ones draw
  image::Shape gathered_;  // the latest objects, all of one polarity
  bool gathered_clear_ = false;
  bool any_ = false;
  image::Box extent_;
  std::size_t vertices_ = 0;
  std::size_t seen_ = 0;  // objects seen
};

}  // namespace vortaniq
