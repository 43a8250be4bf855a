#pragma once

#include <cstddef>
#include <cstdint>

#include "digits/powers_of_ten.h"

// The bounds of the reader's work and memory. Input beyond one of them ends the reading with a
// GerberLimitError, and nothing else in the input does; except for the three that say they only
// warn: what lies beyond them is left out with a warning, and the reading goes on.
namespace vortaniq::rs274x {

// One block or extended-command word (the outline of a macro can be long): a longer one is
// only warned of, and skipped.
inline constexpr std::size_t kMebibyte = std::size_t{1} << 20;
inline constexpr std::size_t kMaxWordBytes = 16 * kMebibyte;
// A warning shows this many bytes of its block at most, a block beyond kMaxWordBytes too.
inline constexpr std::size_t kShownBlockBytes = 200;
// Coordinate integers; every point on the board and every arc radius, in mils, at most
// 10^kMaxMilsPowerOfTen.
inline constexpr std::int64_t kMaxCoordinateInteger = INT32_MAX;
inline constexpr int kMaxMilsPowerOfTen = 7;
inline constexpr double kMaxCoordinate = digits::kPowersOfTen<double>[kMaxMilsPowerOfTen];
inline constexpr double kMaxArcRadius = kMaxCoordinate;
// Step and repeat: copies of one block, events kept of one block, events given for one block.
inline constexpr std::int64_t kMaxStepRepeatCopies = 1'000'000;
inline constexpr std::size_t kMaxStepRepeatItems = 4'000'000;
inline constexpr std::uint64_t kMaxStepRepeatReplay = 256'000'000;
// Segments of one region contour, vertices of one outline primitive.
inline constexpr std::size_t kMaxContourSegments = 1'000'000;
inline constexpr std::size_t kMaxOutlineVertices = 1'000'000;
// Aperture macros: nesting of an expression, its length, the highest variable, the statements
// of one macro, the compiled operations of all macros, the operations evaluated in all, and the
// vertices of all apertures together.
inline constexpr int kMaxExpressionDepth = 64;
inline constexpr std::size_t kMaxExpressionBytes = 4096;
inline constexpr int kMaxMacroVariable = 9999;
inline constexpr std::size_t kMaxMacroStatements = 100'000;
inline constexpr std::size_t kMaxMacroOperations = 8'000'000;
inline constexpr std::uint64_t kMaxMacroEvaluation = 200'000'000;
inline constexpr std::size_t kMaxApertureVertices = 20'000'000;
// Regular polygons and moire rings beyond these are only warned of, and left out.
inline constexpr int kMaxPolygonVertices = 10000;
inline constexpr int kMaxMoireRings = 10000;
// Distinct D codes defined, macros defined.
inline constexpr std::size_t kMaxApertures = 100'000;
inline constexpr std::size_t kMaxMacros = 10'000;

}  // namespace vortaniq::rs274x
