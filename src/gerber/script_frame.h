#pragma once

#include <cstdint>

#include "platform/channels.h"
#include "state/program_state.h"

namespace vortaniq {

// The script's first lines: the layers, the grid in mils, sizes and fill patterns. No wire is
// open after them.
void WriteHeader(ProgramState& state, OutputChannel& script);
// The script's last lines, naming the Gerber file and the script.
void WriteTrailer(const ProgramState& state, OutputChannel& script);

// Makes aperture n of the table the one in use (FahrBlende, and its shape in BlForm).
void SelectAperture(ProgramState& state, std::int16_t n);
// What a selection writes: ";", and for a DRAW aperture a wire command of its width that the
// text written next continues (a width without a point: no wire is open for a draw).
void WriteSelection(ProgramState& state, OutputChannel& script, std::int16_t n);

}  // namespace vortaniq
