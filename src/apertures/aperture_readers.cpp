#include "apertures/aperture_readers.h"

#include "platform/channels.h"

namespace vortaniq {

void ReadApertureFile(ProgramState& state, Platform& platform, const ApertureReader& reader,
                      const std::string& name) {
  state.WheelFileName = name;
  state.CoordDivisor = 10.0F;
  platform.channels.OpenInput(kInputChannel, name);
  reader.read(state, platform);
}

}  // namespace vortaniq
