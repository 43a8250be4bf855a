#include <string>

#include "apertures/aperture_listing.h"
#include "apertures/aperture_readers.h"
#include "apertures/wheel_reading.h"
#include "text/text_value.h"

namespace vortaniq {

// Lines of the EAGLE wheel file: "D012 rectangle 1.27mm x 0.635mm". The D-code is the three
// characters after the "D"; the shape is the first keyword of the list found anywhere in the
// line; size X follows the keyword after one skipped character, size Y the first "X"; a line
// holding "MM" and no "IN" is in millimetres. Every other line is passed over.
void ReadEagleWheel(ProgramState& state, Platform& platform) {
  constexpr int kShapeCount = 8;
  wheel::SetShapeKeywords(
      state, {"DRAW", "RECTANGLE", "ROUND", "OCTAGON", "SQUARE", "OVAL", "ANNULUS", "THERMAL"});
  UnknownShapeReport unknown;
  std::string line;
  while (wheel::ReadUpperLine(platform.channels, line)) {
    if (line.empty() || line[0] != 'D') continue;
    const int d = ToInteger(TextValue(MidText(line, 2, 3)));
    const int after_x = FindText(1, line, "X");
    const float y = after_x == 0 ? 0.0F : ToSingle(TextValue(MidText(line, after_x + 1)));
    state.UnitFactor = FindText(line, "MM") != 0 ? kMillimetreFactor : 1.0F;
    if (FindText(line, "IN") != 0) state.UnitFactor = 1.0F;
    const wheel::ShapeMatch match = wheel::FirstShapeKeyword(
        state, kShapeCount, [&](std::string_view keyword) { return FindText(1, line, keyword); });
    if (match.shape == 0) {
      unknown.Report(platform.console, line);
      continue;
    }
    // Exactly one character after the keyword is skipped, whatever it is.
    const int keyword_length =
        TextLength(state.ShapeKeywords[static_cast<std::size_t>(match.shape)]);
    const float x = ToSingle(TextValue(MidText(line, match.position + keyword_length + 1)));
    wheel::StoreAperture(state, d, match.shape, x * state.UnitFactor, y * state.UnitFactor);
  }
  unknown.FinishIfAny(state, platform);
  ListApertures(state, platform.console);
}

}  // namespace vortaniq
