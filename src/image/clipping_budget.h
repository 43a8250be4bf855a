#pragma once

#include <cstdint>
#include <stdexcept>

#include "image/shape.h"

namespace vortaniq::image {

// A union or difference whose shapes' edges cross one another so often that the clipping would
// take too long or too much memory (limits.h).
class ClippingLimitError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The crossings that the clipping of one file may meet in all: from its making to its end, every
// union and difference on this thread counts against it. Without one, each clipping is bounded
// on its own.
class ClippingBudget {
 public:
  ClippingBudget();
  ~ClippingBudget();
  ClippingBudget(const ClippingBudget&) = delete;
  ClippingBudget& operator=(const ClippingBudget&) = delete;

 private:
  friend void CheckClipping(const Shape& subject, const Shape& clip);

  ClippingBudget* outer_;
  std::uint64_t spent_ = 0;  // crossings beyond one for every vertex clipped
};

// From its making to its end, the clippings on this thread work on pieces of outlines whose
// crossings were counted before, all together (CheckClipping over all of them): every crossing
// they meet is one of those, so none of them counts again.
class ClippingOfCountedOutlines {
 public:
  ClippingOfCountedOutlines();
  ~ClippingOfCountedOutlines();
  ClippingOfCountedOutlines(const ClippingOfCountedOutlines&) = delete;
  ClippingOfCountedOutlines& operator=(const ClippingOfCountedOutlines&) = delete;
};

// Called before each clipping of `subject` with `clip`. Throws ClippingLimitError when their
// edges cross more often than one clipping may, or than the budget in force has left.
void CheckClipping(const Shape& subject, const Shape& clip);

}  // namespace vortaniq::image
