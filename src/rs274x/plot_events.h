#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "rs274x/aperture_shape.h"
#include "rs274x/geometry.h"

// The events a GerberReader gives its PlotSink. Every coordinate is in mils, on the board: after
// the image transforms of older files (%AS, %MI, %OF, %SF, %IR, in that order) and after the
// step-and-repeat offset of the copy being replayed.

namespace vortaniq::rs274x {

enum class Polarity : unsigned char { kDark, kClear };  // %LPD / %LPC

enum class Interpolation : unsigned char { kLinear, kClockwise, kCounterClockwise };

enum class OpCode : unsigned char { kDraw = 1, kMove = 2, kFlash = 3 };  // D01, D02, D03

enum class EndReason : unsigned char {
  kM02,         // M02 (end of file)
  kM00,         // M00 (program stop), taken as the end; M01 (optional stop) ends nothing
  kEndOfInput,  // Finish() without any of them
};

// The aperture transform of %LM, %LR and %LS, applied to an aperture in that order (mirror,
// then rotate, then scale), about the flash point.
struct ApertureTransform {
  bool mirror_x = false;  // %LMX or %LMXY: x -> -x
  bool mirror_y = false;  // %LMY or %LMXY: y -> -y
  double rotation = 0.0;  // %LR, degrees counter-clockwise
  double scale = 1.0;     // %LS

  friend bool operator==(const ApertureTransform&, const ApertureTransform&) = default;
  [[nodiscard]] bool IsIdentity() const { return *this == ApertureTransform{}; }
};

// One D01, D02 or D03 outside a region, with its D code in the block or taken from the block
// before (modal).
struct Operation {
  OpCode op = OpCode::kMove;
  bool op_in_block = false;  // false: the D code came from an earlier block
  bool has_x = false;        // the block carried X
  bool has_y = false;        // the block carried Y; a lone "D02*" has neither
  Point start;               // the current point before the block
  Point target;              // the point after it (the flash point for D03)
  // The interpolation mode in force (G01, G02, G03); for kDraw, how it goes from start to
  // target. Arcs are in board terms: a mirroring image transform has already turned the file's
  // clockwise into counter-clockwise.
  Interpolation interpolation = Interpolation::kLinear;
  Point centre;              // arc draws only (else 0, 0): the resolved centre (G74 or G75)
  bool full_circle = false;  // G75 arc draw whose start and target are the same point
  Polarity polarity = Polarity::kDark;
  int dcode = 0;  // the current aperture; 0 when none was selected
  // Its definition, nullptr when the file gave none (RS-274-D files, whose apertures are in a
  // table beside them). It points into the reader's table: valid while the reader lives.
  const ApertureShape* aperture = nullptr;
  // The aperture transform in force (%LM, %LR, %LS) ...
  ApertureTransform aperture_transform;
  // ... and the whole linear map from the aperture's own frame (ApertureShape) to the board:
  // the image transforms' mirror, rotation and scale after the aperture transform. Identity in
  // every ordinary file. TransformedAperture() (aperture_transform.h) applies it to a shape.
  Matrix2 aperture_matrix;
  // The target as written, in the file's coordinate integers (modal values filled in, increments
  // summed), before any conversion or transform, and without the step-and-repeat offset.
  std::int64_t raw_x = 0;
  std::int64_t raw_y = 0;
  int line = 0;  // 1-based line where the block starts
  // The data block as written, without its "*" ("X060000Y025000D01"); empty for the copies of a
  // step and repeat. Valid during the callback only.
  std::string_view text;
};

// One piece of a contour boundary, from the end of the piece before (or the contour's start).
struct Segment {
  Point end;
  Interpolation interpolation = Interpolation::kLinear;
  Point centre;              // arcs only
  bool full_circle = false;  // G75 arc back to its own start
};

// One closed contour of a G36/G37 region. The last segment ends at the start (the reader adds a
// closing line, with a warning, when the file left the contour open).
struct Contour {
  Point start;
  std::vector<Segment> segments;
  int line = 0;  // where the block of its first segment starts
};

// Receives the events of a GerberReader. Every callback does nothing unless overridden.
class PlotSink {
 public:
  virtual ~PlotSink() = default;

  // Every %ADD definition, once it is evaluated (also when it replaces an earlier one).
  virtual void OnApertureDefined(const ApertureShape& /*shape*/) {}
  // Every selection: "Dnn" with nn >= 10, and "G54Dnn" with any nn (via_g54 true).
  virtual void OnApertureSelect(int /*dcode*/, bool /*via_g54*/, int /*line*/) {}
  virtual void OnOperation(const Operation& /*operation*/) {}
  // Every closed contour of a region, one call per contour.
  virtual void OnRegion(const Contour& /*contour*/, Polarity /*polarity*/) {}
  // Something the reader could not use, or that is deprecated and left out. line_text is the
  // block (or extended command word) it concerns, without line ends, cut at 200 bytes.
  virtual void OnWarning(int /*line*/, std::string_view /*line_text*/,
                         std::string_view /*message*/) {}
  // Every %IPPOS (negative false) and %IPNEG (negative true): the image polarity of the whole
  // file, the last one read deciding.
  virtual void OnImagePolarity(bool /*negative*/, int /*line*/) {}
  // Exactly once: at M02 or M00 (whatever follows is ignored), or at Finish().
  virtual void OnEnd(EndReason /*reason*/, int /*line*/) {}
};

}  // namespace vortaniq::rs274x
