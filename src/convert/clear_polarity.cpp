#include "convert/clear_polarity.h"

#include <utility>
#include <vector>

#include "convert/polygon_text.h"
#include "gerber/script_frame.h"
#include "gerber/write_draw.h"
#include "image/hole_free_pieces.h"
#include "image/object_outlines.h"
#include "text/write_items.h"

namespace vortaniq {
namespace {

// The outline of what the plotter draws for the object: a draw or arc as a round wire of its
// width, a flash of a file's aperture as the aperture. Flashes of the aperture table have
// none: they are always written as the dialogue writes them.
image::Shape OutlineOf(const rs274x::Operation& operation, rs274x::OpCode op, float width) {
  if (op == rs274x::OpCode::kFlash) {
    if (operation.aperture == nullptr) return {};
    return image::FlashOutline(*operation.aperture, operation.aperture_matrix, operation.target);
  }
  if (operation.interpolation != rs274x::Interpolation::kLinear) {
    return image::ArcStrokeOutline(operation, width);
  }
  return image::StrokeOutline(operation.start, operation.target, width);
}

}  // namespace

void ClearObjectSurvey::Meet(std::size_t place) {
  if (met_clear_) return;
  met_clear_ = true;
  first_clear_place_ = place;
}

bool ClearObjectSurvey::TakesOperation(const rs274x::Operation& operation, rs274x::OpCode op,
                                       float width, std::int16_t /*layer*/) {
  const std::size_t place = place_++;
  if (operation.polarity != rs274x::Polarity::kClear) return met_clear_;
  Meet(place);
  clear_objects_.Add(place, OutlineOf(operation, op, width), operation.line);
  return true;
}

bool ClearObjectSurvey::TakesRegion(const rs274x::Contour& contour, rs274x::Polarity polarity,
                                    std::int16_t /*layer*/) {
  const std::size_t place = place_++;
  if (polarity != rs274x::Polarity::kClear) return met_clear_;
  Meet(place);
  clear_objects_.Add(place, image::ContourOutline(contour), contour.line);
  return true;
}

image::ClearObjects ClearObjectSurvey::TakeClearObjects() {
  clear_objects_.Index();
  return std::move(clear_objects_);
}

bool ClearPolarityImage::Take(image::Shape shape, bool clear, std::int16_t layer, int line) {
  const std::size_t place = place_++;
  if (clear) {
    for (auto& [number, layer_image] : layers_) layer_image.Clear(shape, line);
    return true;
  }
  if (!clear_objects_.CutsLater(place, shape)) return false;
  layers_[layer].Draw(shape, line);
  return true;
}

bool ClearPolarityImage::TakesOperation(const rs274x::Operation& operation, rs274x::OpCode op,
                                        float width, std::int16_t layer) {
  const bool clear = operation.polarity == rs274x::Polarity::kClear;
  if (!clear && !clear_objects_.AnyAfter(place_)) {
    ++place_;
    return false;
  }
  return Take(OutlineOf(operation, op, width), clear, layer, operation.line);
}

bool ClearPolarityImage::TakesRegion(const rs274x::Contour& contour, rs274x::Polarity polarity,
                                     std::int16_t layer) {
  const bool clear = polarity == rs274x::Polarity::kClear;
  if (!clear && !clear_objects_.AnyAfter(place_)) {
    ++place_;
    return false;
  }
  return Take(image::ContourOutline(contour), clear, layer, contour.line);
}

void ClearPolarityImage::Write(ScriptPlotter& plotter, ProgramState& state, OutputChannel& script,
                               int line) {
  for (auto& [layer, layer_image] : layers_) {
    const std::vector<image::Path> pieces = image::HoleFreePieces(layer_image.Finished(line));
    if (pieces.empty()) continue;
    plotter.WritePolygonSettings();
    EndCommand(state, script);
    WriteLayerChange(script, "CH LAYER ", layer);
    WriteItems out(script);
    WriteFilledPolygons(out, pieces);
  }
}

}  // namespace vortaniq
