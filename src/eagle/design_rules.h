#pragma once

#include <algorithm>

// What the layout editor's default design rules make of a via, and the largest drill it takes.
namespace vortaniq::eagle {

// EAGLE drills holes and makes vias and pads up to 0.51602 inch.
inline constexpr double kLargestDiameter = 516.02;  // mils

// A via's ring on either side of its drill: a quarter of the drill, at least 8 and at most 20
// mils. A via is made no narrower than its drill and that ring on either side, whatever
// diameter it was given.
inline constexpr double kViaRingShare = 0.25;
inline constexpr double kSmallestViaRing = 8.0;  // mils
inline constexpr double kWidestViaRing = 20.0;   // mils

// The diameter of a via of this drill (mils) as the default design rules make it.
constexpr double ViaDiameter(double drill) {
  return drill + 2.0 * std::clamp(drill * kViaRingShare, kSmallestViaRing, kWidestViaRing);
}

}  // namespace vortaniq::eagle
