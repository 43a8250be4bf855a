#include "rs274x/image_transform.h"

#include "rs274x/rotation.h"

namespace vortaniq::rs274x {

void ImageTransform::Update() {
  const Matrix2 swap = swapped_ ? Matrix2{0.0, 1.0, 1.0, 0.0} : Matrix2{};
  const Matrix2 mirror{mirror_a_ ? -1.0 : 1.0, 0.0, 0.0, mirror_b_ ? -1.0 : 1.0};
  const Matrix2 scale{scale_a_, 0.0, 0.0, scale_b_};
  const Matrix2 after_offset = Rotation(rotation_).After(scale);
  linear_ = after_offset.After(mirror.After(swap));
  turned_offset_ = after_offset.Apply(offset_);
  identity_ = linear_.IsIdentity() && offset_ == Point{};
  reflects_ = linear_.Reflects();
}

}  // namespace vortaniq::rs274x
