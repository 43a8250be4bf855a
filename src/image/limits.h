#pragma once

#include <cstddef>
#include <cstdint>

// The bounds of the image's work and memory when a file has objects of clear polarity. A file
// beyond one of them is not converted (a GerberLimitError names the bound): it would take the
// clipping hours, or memory without end.
namespace vortaniq::image {

// Vertices of the clear objects kept from one file (16 bytes each).
inline constexpr std::size_t kMaxClearVertices = 8'000'000;
// Vertices passed through union and difference in all, for one file: every dark object that
// clear objects cut passes through once with the clear objects that cut it.
inline constexpr std::uint64_t kMaxClippedVertices = 1'000'000'000;
// Crossings of the edges given to one union or difference (CrossingsOf): its time and memory
// grow with them (some 110 MiB and a second for a million), and two outlines of a few thousand
// vertices each can cross millions of times.
inline constexpr std::uint64_t kMaxCrossingsAtOnce = 1'000'000;
// Crossings beyond one for every vertex clipped, in all the clipping of one file.
inline constexpr std::uint64_t kMaxCrossingsInAll = 20'000'000;

}  // namespace vortaniq::image
