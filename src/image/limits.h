#pragma once

#include <cstddef>
#include <cstdint>

// The bounds of the image's work and memory when a file has objects of clear polarity. A file
// beyond one of them is not converted (a GerberLimitError names the bound): it would take the
// clipping hours, or memory without end.
namespace vortaniq::image {

// Vertices of the clear objects kept from one file (16 bytes each).
inline constexpr std::size_t kMaxClearVertices = 8'000'000;
// Vertices of the image joined and cut at one time (the dark objects that clear objects cut,
// and what is left of them).
inline constexpr std::size_t kMaxImageVertices = 8'000'000;
// Vertices passed through union and difference in all, for one file: every change from dark to
// clear objects passes the whole image once more.
inline constexpr std::uint64_t kMaxClippedVertices = 2'000'000'000;

}  // namespace vortaniq::image
