#pragma once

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

// The CAD systems by the names the command line gives them (`--system`), the default first.
struct ApertureReader {
  std::string_view system;
  void (*read)(ProgramState& state, Platform& platform);
};
inline constexpr ApertureReader kApertureReaders[] = {{"eagle", &ReadEagleWheel},
                                                      {"tango", &ReadTangoWheel},
                                                      {"ariadne", &ReadAriadneWheel},
                                                      {"pcad", &ReadPcadApertures},
                                                      {"lpkf", &ReadLpkfApertures}};

}  // namespace vortaniq
