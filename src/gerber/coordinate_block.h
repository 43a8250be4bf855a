#pragma once

#include <cstdint>
#include <string_view>

namespace vortaniq {

// What a coordinate block carries: the coordinates it gives (in mils) and its operation code.
struct CoordinateBlock {
  bool has_x = false;
  bool has_y = false;
  bool has_op = false;
  float x = 0.0F;
  float y = 0.0F;
  std::int16_t op = 0;
  friend bool operator==(const CoordinateBlock&, const CoordinateBlock&) = default;
};

// A line that begins with X or Y, such as "X012345Y023456D02*": the point (each coordinate integer
// divided by `divisor`), and the operation code when the block carries one. A block may leave out X
// or Y ("X1524D01*", "Y4906*"). A text runs to the next letter of the block, to the "*" when there
// is no "D", and to the end of the line when there is neither. Raises what reading a text's number
// raises.
CoordinateBlock ReadCoordinateBlock(std::string_view line, float divisor);

// The same by the general rules for every line. ReadCoordinateBlock takes a shorter way for the
// plain block of digit runs ("X", digits, "Y", digits, "D", digits, "*", either coordinate left
// out or not), which must give what these rules give.
CoordinateBlock ReadCoordinateBlockByTheRules(std::string_view line, float divisor);

}  // namespace vortaniq
