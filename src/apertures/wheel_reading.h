#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/channels.h"
#include "state/program_state.h"
#include "text/file_reading.h"
#include "text/text_ops.h"

// What the aperture readers share: the channel they read, the line loop, the keyword list and
// the store of one entry.
namespace vortaniq::wheel {

// Reads the next line of the aperture file into `line`. CAD systems on Unix machines end their
// lines with a LF alone; such a line end reads as CR LF. A line longer than any the program
// takes raises 23.
inline void ReadApertureLine(Channels& channels, std::string& line) {
  ReadBoundedLine(channels.Input(kInputChannel), line, LoneLineFeed::kEndsTheLine);
}

// Reads the next line of the aperture file, upper-cased, into `line`; false at the end of the
// file.
inline bool ReadUpperLine(Channels& channels, std::string& line) {
  if (AtEnd(channels, kInputChannel)) return false;
  ReadApertureLine(channels, line);
  UpperInPlace(line);
  return true;
}

// Sets ShapeKeywords from entry 1 on; the entries after the last one given keep what they held.
inline void SetShapeKeywords(ProgramState& state,
                             std::initializer_list<std::string_view> keywords) {
  std::size_t entry = 1;
  for (const std::string_view keyword : keywords) state.ShapeKeywords[entry++] = keyword;
}

// The first of the reader's `count` shape keywords that `find` locates (it returns the keyword's
// position, 0 when it is not there), with that position. Shape 0 when none is found.
struct ShapeMatch {
  int shape = 0;
  int position = 0;
};
template <typename Find>
ShapeMatch FirstShapeKeyword(const ProgramState& state, int count, Find find) {
  for (int k = 1; k <= count; ++k) {
    const int position = find(std::string_view(state.ShapeKeywords[static_cast<std::size_t>(k)]));
    if (position != 0) return {k, position};
  }
  return {};
}

// Fills one entry, field by field, so that an entry outside the table fails at the first store.
inline void StoreAperture(ProgramState& state, int entry, int shape, float size_x, float size_y) {
  state.DCode.At(entry, ApertureTable::kShapeField) = static_cast<float>(shape);
  state.DCode.At(entry, ApertureTable::kSizeXField) = size_x;
  state.DCode.At(entry, ApertureTable::kSizeYField) = size_y;
}

}  // namespace vortaniq::wheel
