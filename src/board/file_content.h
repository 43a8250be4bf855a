#pragma once

#include <optional>
#include <string_view>

namespace vortaniq::board {

// An Excellon header ("M48"), its units ("INCH", "METRIC"), a tool definition ("T1C0.8") or a
// tool selection followed by coordinates, at the start of a line of the file's opening.
bool LooksLikeExcellon(std::string_view opening);

// A block of Gerber in the opening, on a line of its own: an extended command ("%FSLAX24Y24*%",
// "%MOIN*%"), a comment ("G04 ...*"), a G code, an aperture selection or a coordinate, ended
// by "*" at the line's end.
bool LooksLikeGerber(std::string_view opening);

// What a drill file's own comments say of its holes: Altium's ";TYPE=PLATED" and
// ";TYPE=NON_PLATED". Nothing when they say nothing.
std::optional<bool> PlatedByComment(std::string_view opening);

}  // namespace vortaniq::board
