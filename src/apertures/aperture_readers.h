#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "state/program_state.h"

namespace vortaniq {

// The aperture readers. Each starts with the aperture file open on channel 1 at its first line
// and CoordDivisor at 10, fills DCode, writes its messages, and either returns (channel 1 left
// open) or ends the program.
void ReadEagleWheel(ProgramState& state, Platform& platform);
void ReadTangoWheel(ProgramState& state, Platform& platform);
void ReadAriadneWheel(ProgramState& state, Platform& platform);
void ReadPcadApertures(ProgramState& state, Platform& platform);
void ReadLpkfApertures(ProgramState& state, Platform& platform);

// The CAD systems whose aperture files are read, in the menu's order (keys 1 to 5): the name
// the command line gives one (`--system`, the first is its default), the menu's line, the reader.
struct ApertureReader {
  std::string_view system;
  std::string_view menu_name;
  void (*read)(ProgramState& state, Platform& platform);
};
inline constexpr ApertureReader kApertureReaders[] = {{"eagle", "EAGLE", &ReadEagleWheel},
                                                      {"tango", "Tango", &ReadTangoWheel},
                                                      {"ariadne", "ARIADNE 7.5", &ReadAriadneWheel},
                                                      {"pcad", "PCAD 4.55", &ReadPcadApertures},
                                                      {"lpkf", "LPKF", &ReadLpkfApertures}};

// Opens the aperture file `name` on channel 1 and reads it with `reader`, as both front ends do:
// WheelFileName names the file and CoordDivisor starts at 10. Channel 1 is left open.
void ReadApertureFile(ProgramState& state, Platform& platform, const ApertureReader& reader,
                      const std::string& name);

}  // namespace vortaniq
