#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "convert/script_plotter.h"
#include "image/clear_objects.h"

// Objects of clear polarity (%LPC) remove what the dark objects before them drew. The script
// cannot erase what it drew, so a file with clear objects is read twice: the first reading
// writes the script as usual until it meets the first clear object, and from there on only
// gathers the clear objects; the second writes every dark object that no later clear object
// cuts as usual, and each of the others, cut by the later clear objects that overlap it, as
// filled polygons without holes in its place. A file without clear objects is read once.
namespace vortaniq {

// The outline of what the plotter draws for the object: a draw or arc as a round wire of its
// width or the area a shaped aperture sweeps, a flash of a file's aperture as the aperture.
// Flashes of the aperture table have none: they are always written as the dialogue writes them.
[[nodiscard]] image::Shape OutlineOf(const rs274x::Operation& operation, rs274x::OpCode op,
                                     double width);

// The first reading: routed from the first clear object on (ScriptPlotter::
// RouteFromFirstClearObject), it takes everything from there.
class ClearObjectSurvey final : public ObjectRouter {
 public:
  [[nodiscard]] bool MetClearObject() const { return met_clear_; }
  // The place of the first clear object among all objects.
  [[nodiscard]] std::size_t FirstClearPlace() const { return first_clear_place_; }
  // The clear objects met, indexed.
  [[nodiscard]] image::ClearObjects TakeClearObjects();

 private:
  bool OperationTaken(std::size_t place, const rs274x::Operation& operation, rs274x::OpCode op,
                      float width, std::vector<image::Path>& replacement) override;
  bool RegionTaken(std::size_t place, const rs274x::Contour& contour, rs274x::Polarity polarity,
                   std::vector<image::Path>& replacement) override;
  void Meet(std::size_t place);

  bool met_clear_ = false;
  std::size_t first_clear_place_ = 0;
  image::ClearObjects clear_objects_;
};

// The second reading: takes every clear object (drawn as nothing), and every dark object that
// a later clear object cuts (drawn as what the cuts leave of it).
class ClearPolarityImage final : public ObjectRouter {
 public:
  explicit ClearPolarityImage(image::ClearObjects clear_objects)
      : clear_objects_(std::move(clear_objects)) {}

 private:
  bool OperationTaken(std::size_t place, const rs274x::Operation& operation, rs274x::OpCode op,
                      float width, std::vector<image::Path>& replacement) override;
  bool RegionTaken(std::size_t place, const rs274x::Contour& contour, rs274x::Polarity polarity,
                   std::vector<image::Path>& replacement) override;
  bool Take(std::size_t place, const image::Shape& outline, bool clear, int line,
            std::vector<image::Path>& replacement);

  image::ClearObjects clear_objects_;
};

}  // namespace vortaniq
