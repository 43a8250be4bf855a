#include <string>

#include "apertures/aperture_listing.h"
#include "apertures/aperture_readers.h"
#include "apertures/wheel_reading.h"
#include "text/text_value.h"

namespace vortaniq {

// The ARIADNE 7.5 wheel file: six heading lines, then one aperture a line in fixed columns,
// "     10    1.270           RND ": D-code in columns 1 to 7, the size in millimetres in 8 to
// 16, and the shape name from column 28 to the end of the line, compared whole.
void ReadAriadneWheel(ProgramState& state, Platform& platform) {
  constexpr int kHeadingLines = 6;
  constexpr int kShapeCount = 8;
  // The empty entries match every line shorter than 28 characters. Entries 7 and 8 keep what an
  // earlier reader of this run left there.
  wheel::SetShapeKeywords(state, {"LINE", "", "RND ", "", "SQRL", ""});
  UnknownShapeReport unknown;
  std::string line;
  for (int i = 0; i < kHeadingLines; ++i) wheel::ReadApertureLine(platform.channels, line);
  while (wheel::ReadUpperLine(platform.channels, line)) {
    const int d = ToInteger(TextValue(LeftText(line, 7)));
    const float x = ToSingle(TextValue(MidText(line, 8, 9)));
    const float y = 0.0F;
    state.UnitFactor = kMillimetreFactor;
    const std::string_view shape_name = MidText(line, 28);
    const wheel::ShapeMatch match = wheel::FirstShapeKeyword(
        state, kShapeCount,
        [&](std::string_view keyword) { return shape_name == keyword ? 1 : 0; });
    if (match.shape == 0) {
      unknown.Report(platform.console, line);
      continue;
    }
    wheel::StoreAperture(state, d, match.shape, x * state.UnitFactor, y * state.UnitFactor);
  }
  unknown.FinishIfAny(state, platform);
  ListApertures(state, platform.console);
  // The Gerber coordinates of an ARIADNE job are mils already.
  state.CoordDivisor = 1.0F;
}

}  // namespace vortaniq
