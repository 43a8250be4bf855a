#pragma once

#include <cstdint>
#include <string_view>

#include "platform/channels.h"
#include "platform/platform.h"
#include "state/program_state.h"

namespace vortaniq {

// Turns one coordinate block (op 1 draw, 2 move, 3 flash; point in mils) into script text on
// channel 2. Any other op ends the program.
void WriteDraw(ProgramState& state, Platform& platform, std::int16_t op, std::int16_t ap,
               std::int16_t form, float x, float y);

// The same for a draw or move of a given width (mils), for apertures that are not in the table;
// `form` SQUARE flashes table aperture `ap` at every point as WriteDraw does.
void WriteDrawOfWidth(ProgramState& state, Platform& platform, std::int16_t op, std::int16_t ap,
                      std::int16_t form, float x, float y, float width);

// "CH LAYER  1 ;": the command (with its blank) and the layer, as the script frame writes them.
void WriteLayerChange(OutputChannel& script, std::string_view command, std::int16_t layer);

// The width (mils) that table aperture `ap` draws with.
float TableApertureWidth(const ProgramState& state, std::int16_t ap);

// A draw continues the wire command in progress. Where none is open (at the start of a pass,
// after a flash, an aperture selection or a lone "D02*"), EAGLE would take the draw's point for
// nothing: the wire is started at the current point first.
inline bool WireIsOpen(const ProgramState& state) {
  return state.Wire != ProgramState::OpenWire::kNone;
}
// Starts a wire of `width` mils at (x, y), with the lines a move there writes, but without the
// square that a SQUARE aperture's move flashes.
void StartWireAt(ProgramState& state, Platform& platform, float x, float y, float width);

// ";" and its line end: the command in progress ends, and with it any open wire.
void EndCommand(ProgramState& state, OutputChannel& script);

// The flash layer for the flash written next; the wire in progress is not continued after it.
void BeginFlash(ProgramState& state, OutputChannel& script);

// A draw to this point ends where the pen stands: it draws nothing the editor would show, and its
// block (state.CurrentLine) is kept as a label for the label script.
inline bool EndsWherePenStands(const ProgramState& state, float x, float y) {
  return x == state.LastX && y == state.LastY;
}

}  // namespace vortaniq
