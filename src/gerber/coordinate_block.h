#pragma once

#include <cstdint>
#include <string_view>

namespace vortaniq {

// Where a pass through a Gerber file stands: the last point (in mils) and the last operation code
// that coordinate blocks gave.
struct PenState {
  float x = 0.0F;
  float y = 0.0F;
  std::int16_t op = 0;
  friend bool operator==(const PenState&, const PenState&) = default;
};

// A line that begins with X or Y, such as "X012345Y023456D02*": the point (each coordinate integer
// divided by `divisor`) and the operation code it gives replace those of `pen`. A block may leave
// out X or Y ("X1524D01*", "Y4906*") or its code, which then stay as they were. A text runs to the
// next letter of the block, to the "*" when there is no "D", and to the end of the line when there
// is neither. Raises what reading a text's number raises, with what was read before kept (Y is
// read before X, X before the code).
void ReadCoordinateBlock(std::string_view line, float divisor, PenState& pen);

// The same by the general rules for every line. ReadCoordinateBlock takes a shorter way for the
// plain block of digit runs ("X", digits, "Y", digits, "D", digits, "*", either coordinate left
// out or not), which must give what these rules give.
void ReadCoordinateBlockByTheRules(std::string_view line, float divisor, PenState& pen);

}  // namespace vortaniq
