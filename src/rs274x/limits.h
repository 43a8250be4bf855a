#pragma once

#include <cstddef>
#include <cstdint>

// The bounds of the reader's work and memory. Input beyond any of them ends the reading with a
// GerberLimitError; nothing else in the input does.
namespace vortaniq::rs274x {

// One block or extended-command word (the outline of a macro can be long).
inline constexpr std::size_t kMaxWordBytes = std::size_t{16} << 20;
// A warning shows this many bytes of its block at most, a block beyond kMaxWordBytes too.
inline constexpr std::size_t kShownBlockBytes = 200;
// Coordinate integers and every point on the board, in mils.
inline constexpr std::int64_t kMaxCoordinateInteger = INT32_MAX;
inline constexpr double kMaxCoordinate = 1e7;
inline constexpr double kMaxArcRadius = 1e7;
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
// Regular polygons and moire rings beyond these are left out with a warning.
inline constexpr int kMaxPolygonVertices = 10000;
inline constexpr int kMaxMoireRings = 10000;
// Distinct D codes defined, macros defined.
inline constexpr std::size_t kMaxApertures = 100'000;
inline constexpr std::size_t kMaxMacros = 10'000;

}  // namespace vortaniq::rs274x
