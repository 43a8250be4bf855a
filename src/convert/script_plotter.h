#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/conversion_options.h"
#include "image/shape.h"
#include "platform/channels.h"
#include "platform/platform.h"
#include "rs274x/plot_events.h"
#include "state/program_state.h"

namespace vortaniq {

// Sees the objects the plotter is about to draw (a draw, an arc, a flash, a region), each with
// its place among all of them in the file's order (0, 1, 2, ...), and may take one: the plotter
// then writes the `replacement` the router gives, as filled polygons on the object's layer
// (none: the object is not drawn).
class ObjectRouter {
 public:
  virtual ~ObjectRouter() = default;
  // `width`: the width in mils the plotter draws a draw with.
  bool TakesOperation(std::size_t place, const rs274x::Operation& operation, rs274x::OpCode op,
                      float width, std::vector<image::Path>& replacement) {
    seen_ = place + 1;
    return OperationTaken(place, operation, op, width, replacement);
  }
  bool TakesRegion(std::size_t place, const rs274x::Contour& contour, rs274x::Polarity polarity,
                   std::vector<image::Path>& replacement) {
    seen_ = place + 1;
    return RegionTaken(place, contour, polarity, replacement);
  }
  // At the end of the file: what is written after every object, on the wire layer.
  virtual void Finish(std::vector<image::Path>& /*replacement*/) {}

  // The router has been shown the object at `place` or one after it.
  [[nodiscard]] bool PastObject(std::size_t place) const { return seen_ > place; }

 private:
  virtual bool OperationTaken(std::size_t place, const rs274x::Operation& operation,
                              rs274x::OpCode op, float width,
                              std::vector<image::Path>& replacement) = 0;
  virtual bool RegionTaken(std::size_t place, const rs274x::Contour& contour,
                           rs274x::Polarity polarity, std::vector<image::Path>& replacement) = 0;

  std::size_t seen_ = 0;  // objects shown
};

// Turns the plot events of one Gerber file into script text on channel 2. What the dialogue can
// draw (traces and flashes of apertures from the aperture table) goes through the dialogue's own
// writers, so that both front ends write the same script; arcs, regions and the apertures that
// the file defines itself are written here.
class ScriptPlotter final : public rs274x::PlotSink {
 public:
  using WarningHandler = std::function<void(int line, std::string_view text, std::string_view)>;

  ScriptPlotter(ProgramState& state, Platform& platform, const ConversionOptions& options,
                WarningHandler warn);

  void OnApertureDefined(const rs274x::ApertureShape& shape) override;
  void OnApertureSelect(int dcode, bool via_g54, int line) override;
  void OnOperation(const rs274x::Operation& operation) override;
  void OnRegion(const rs274x::Contour& contour, rs274x::Polarity polarity) override;
  void OnWarning(int line, std::string_view line_text, std::string_view message) override;
  void OnImagePolarity(bool negative, int line) override;
  void OnEnd(rs274x::EndReason reason, int line) override;

  [[nodiscard]] const ConversionCounts& counts() const { return counts_; }
  // The file defined or selected an aperture, drew something or ended with M02 or M00: it is a
  // Gerber file, if perhaps an empty layer.
  // The file's image is negative (%IPNEG): dark where it draws nothing.
  [[nodiscard]] bool NegativeImage() const { return negative_image_; }
  [[nodiscard]] bool ReadAsGerber() const {
    return saw_gerber_ || counts_.wires + counts_.arcs + counts_.flashes + counts_.regions +
                                  counts_.clear_objects_left_out >
                              0;
  }
  // The script may grow to this many bytes for every byte of the Gerber file read so far (and a
  // fixed allowance): a file of a few bytes cannot fill the disk through step and repeat.
  static constexpr std::uint64_t kScriptBytesPerGerberByte = 1000;
  static constexpr std::uint64_t kScriptAllowance = std::uint64_t{64} << 20;
  void BoundScriptBy(const std::uint64_t* gerber_bytes_read) {
    gerber_bytes_read_ = gerber_bytes_read;
  }
  // Objects go through the router before they are written (none: all are written) ...
  void RouteObjectsThrough(ObjectRouter* router) { router_ = router; }
  // ... or only from the first object of clear polarity that would be left out on.
  void RouteFromFirstClearObject(ObjectRouter* router) { router_from_clear_ = router; }
  // The pour settings, once, before the script's first polygon.
  void WritePolygonSettings();
  // How the plotter finds the apertures the file defines (the reader's table).
  void LookUpAperturesWith(std::function<const rs274x::ApertureShape*(int)> aperture_of) {
    aperture_of_ = std::move(aperture_of);
  }

 private:
  OutputChannel& Script() { return platform_.channels.Output(kOutputChannel); }
  void FlushPendingMove();
  // `op` is the operation the block stands for, as the dialogue reads a block without a D code.
  void Plot(const rs274x::Operation& operation, rs274x::OpCode op);
  void WritePenStep(const rs274x::Operation& operation, std::int16_t op, rs274x::Point point);
  void UsePolarity(rs274x::Polarity polarity);
  // Objects of clear polarity are not drawn unless --clear-layer gives them a layer.
  [[nodiscard]] bool LeavesOut(rs274x::Polarity polarity) const {
    return polarity == rs274x::Polarity::kClear && options_.clear_layer == 0;
  }
  void Flash(const rs274x::Operation& operation);
  void FlashFileAperture(const rs274x::Operation& operation, float x, float y);
  [[nodiscard]] bool PaintsShapedStroke(const rs274x::Operation& operation);
  void WarnOfArcStroke(const rs274x::Operation& operation);
  [[nodiscard]] bool PaintsSweptArea(const rs274x::Operation& operation);
  void WriteFilledPolygon(const std::vector<rs274x::Point>& vertices, float x, float y);
  void Arc(const rs274x::Operation& operation);
  // The router took the object: it is counted, its replacement written, and the wire in
  // progress is not continued.
  // A clear object without a layer of its own: counted, or the router's from here on. Kept
  // out of Plot, as TakenByRouter, so that a file without them pays nothing for it.
  [[gnu::noinline]] void LeaveOut(const rs274x::Operation& operation, rs274x::OpCode op);
  [[gnu::noinline]] bool TakenByRouter(const rs274x::Operation& operation, rs274x::OpCode op);
  bool Routed(const rs274x::Operation& operation, rs274x::OpCode op);
  bool RoutedRegion(const rs274x::Contour& contour, rs274x::Polarity polarity);
  // Every object drawn, taken or left out so far counts once: the place of the next one.
  [[nodiscard]] std::size_t ObjectsSoFar() const {
    return static_cast<std::size_t>(counts_.wires + counts_.arcs + counts_.flashes +
                                    counts_.regions + counts_.clear_objects_left_out);
  }
  void WriteReplacement(std::int16_t layer);
  [[nodiscard]] float WidthOf(const rs274x::Operation& operation) const;
  void Warn(int line, std::string_view text, std::string_view message);
  // Raises the limit error once the script passes its bound. Checked for every operation, so
  // the bound is computed anew only when the script passes the one computed last: it only grows.
  void CheckScriptSize(int line) {
    if (gerber_bytes_read_ != nullptr && Script().BytesWritten() > script_bound_) {
      CheckScriptAgainstNewBound(line);
    }
  }
  void CheckScriptAgainstNewBound(int line);

  ProgramState& state_;
  Platform& platform_;
  const ConversionOptions& options_;
  WarningHandler warn_;
  ConversionCounts counts_;
  bool polygon_settings_written_ = false;
  bool pending_move_ = false;  // a lone "D02*" whose ";" waits: "D02M02*" writes none
  int pending_move_line_ = 0;
  bool arc_stroke_warned_ = false;
  bool negative_image_ = false;
  bool saw_gerber_ = false;  // an aperture or the end of the file's data, for ReadAsGerber
  rs274x::Polarity polarity_ = rs274x::Polarity::kDark;
  std::function<const rs274x::ApertureShape*(int)> aperture_of_;
  ObjectRouter* router_ = nullptr;
  ObjectRouter* router_from_clear_ = nullptr;
  std::vector<image::Path> replacement_;  // of the object taken last
  // The router took an object since the last draw: the next draw starts a wire of its own.
  bool wire_interrupted_ = false;
  std::optional<rs274x::OpCode> last_coordinate_op_;
  const std::uint64_t* gerber_bytes_read_ = nullptr;
  std::uint64_t script_bound_ = 0;  // as computed last
};

}  // namespace vortaniq
