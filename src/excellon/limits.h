#pragma once

#include <cstddef>
#include <cstdint>

// The bounds of the drill reader's work and memory. Input beyond any of them is a warning and is
// left out; the reader goes on with the next line.
namespace vortaniq::excellon {

// A line is read up to this many bytes; a longer one is left out whole (its bytes beyond the
// bound are not kept). Drill lines are a few dozen bytes.
inline constexpr std::size_t kMaxLineBytes = 4096;
// A warning shows this many bytes of its line at most.
inline constexpr std::size_t kShownLineBytes = 200;
// Every point and every tool diameter, in mils (254 m); the digits of one number.
inline constexpr double kMaxCoordinate = 1e7;
inline constexpr std::size_t kMaxNumberDigits = 18;
// Tool numbers T0 to T9999.
inline constexpr int kMaxToolNumber = 9999;
// Copies made by one repeat line ("R5X0.1"), and by all repeat lines of a file together.
inline constexpr std::int64_t kMaxRepeatCount = 10'000;
inline constexpr std::int64_t kMaxRepeatedHits = 1'000'000;

}  // namespace vortaniq::excellon
