#pragma once

#include "rs274x/geometry.h"

namespace vortaniq::rs274x {

// The image transforms of older files, applied to a point of the file in this order (as the
// reference viewer gerbv takes them): the axis swap (%ASAYBX), the mirror (%MI, about the
// axes), the offset (%OF), the scale (%SF) and last the rotation (%IR, counter-clockwise about
// the origin).
class ImageTransform {
 public:
  void SetAxesSwapped(bool swapped) {
    swapped_ = swapped;
    Update();
  }
  void SetMirror(bool mirror_a, bool mirror_b) {
    mirror_a_ = mirror_a;
    mirror_b_ = mirror_b;
    Update();
  }
  void SetScale(double a, double b) {
    scale_a_ = a;
    scale_b_ = b;
    Update();
  }
  void SetRotation(double degrees) {
    rotation_ = degrees;
    Update();
  }
  void SetOffset(Point mils) {
    offset_ = mils;
    Update();
  }

  [[nodiscard]] Point Apply(Point p) const {
    if (identity_) return p;
    const Point q = linear_.Apply(p);
    return {q.x + turned_offset_.x, q.y + turned_offset_.y};
  }
  // The transform without its offset: how it maps vectors and apertures.
  [[nodiscard]] const Matrix2& linear() const { return linear_; }
  [[nodiscard]] bool reflects() const { return reflects_; }
  // False when the scales of x and y differ, so that circles become ellipses.
  [[nodiscard]] bool keeps_circles() const { return scale_a_ == scale_b_; }

 private:
  void Update();

  bool swapped_ = false;
  bool mirror_a_ = false;
  bool mirror_b_ = false;
  double scale_a_ = 1.0;
  double scale_b_ = 1.0;
  double rotation_ = 0.0;
  Point offset_;
  Matrix2 linear_;
  Point turned_offset_;  // the offset, scaled and turned
  bool identity_ = true;
  bool reflects_ = false;
};

}  // namespace vortaniq::rs274x
