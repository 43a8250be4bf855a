#include "image/clipping_budget.h"

#include <string>

#include "image/crossings.h"
#include "image/limits.h"

namespace vortaniq::image {
namespace {

thread_local ClippingBudget* budget_in_force = nullptr;
thread_local int counted_outlines_in_force = 0;

}  // namespace

ClippingBudget::ClippingBudget() : outer_(budget_in_force) { budget_in_force = this; }

ClippingBudget::~ClippingBudget() { budget_in_force = outer_; }

ClippingOfCountedOutlines::ClippingOfCountedOutlines() { ++counted_outlines_in_force; }

ClippingOfCountedOutlines::~ClippingOfCountedOutlines() { --counted_outlines_in_force; }

void CheckClipping(const Shape& subject, const Shape& clip) {
  if (counted_outlines_in_force > 0) return;
  const std::uint64_t crossings = CrossingsOf(subject, clip, kMaxCrossingsAtOnce);
  if (crossings > kMaxCrossingsAtOnce) {
    throw ClippingLimitError("the outlines to join or cut cross one another more than " +
                             std::to_string(kMaxCrossingsAtOnce) + " times at once");
  }
  ClippingBudget* budget = budget_in_force;
  if (budget == nullptr) return;
  // Outlines that cross only here and there meet about as many crossings as they have vertices,
  // which the bound of the vertices clipped already limits; what lies beyond counts.
  const std::uint64_t vertices = VertexCount(subject) + VertexCount(clip);
  if (crossings > vertices) budget->spent_ += crossings - vertices;
  if (budget->spent_ > kMaxCrossingsInAll) {
    throw ClippingLimitError("the outlines to join or cut cross one another more than " +
                             std::to_string(kMaxCrossingsInAll) + " times in all");
  }
}

}  // namespace vortaniq::image
