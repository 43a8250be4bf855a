#pragma once

#include <optional>

#include "preview/editor.h"
#include "preview/geometry.h"
#include "preview/script_tokenizer.h"

namespace vortaniq::preview {

// The curve (degrees) or "@radius" (mils) written before a point of WIRE or POLYGON: it bends
// the next piece only.
class PendingCurve {
 public:
  // A number or "@radius" of the command: before its first point a number is the width, after
  // it the curve of the next piece. False for the other tokens.
  bool Read(const Token& token, bool after_first_point, Editor& editor) {
    if (token.kind == TokenKind::kRadius) {
      radius_ = editor.Mils(token.value);
      curve_.reset();
    } else if (token.kind != TokenKind::kNumber) {
      return false;
    } else if (after_first_point) {
      curve_ = token.value.number;
      radius_.reset();
    } else {
      editor.set_width(editor.Mils(token.value));
    }
    return true;
  }
  void Reset() {
    curve_.reset();
    radius_.reset();
  }
  // The arc of the piece from `from` to `to`, nothing when it is straight; the curve is used up.
  std::optional<ArcSegment> Take(Point from, Point to) {
    std::optional<ArcSegment> arc;
    if (radius_.has_value()) {
      arc = ArcFromRadius(from, to, *radius_);
    } else if (curve_.has_value()) {
      arc = ArcFromCurve(from, to, *curve_);
    }
    Reset();
    return arc;
  }

 private:
  std::optional<double> curve_;
  std::optional<double> radius_;
};

}  // namespace vortaniq::preview
