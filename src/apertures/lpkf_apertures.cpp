#include <algorithm>
#include <cstdint>
#include <string>

#include "apertures/aperture_listing.h"
#include "apertures/aperture_readers.h"
#include "apertures/wheel_reading.h"
#include "platform/ascii.h"
#include "platform/numbered_error.h"
#include "text/text_value.h"
#include "text/write_items.h"

namespace vortaniq {
namespace {

constexpr int kShapeCount = 8;
// How far after a group's D-code its shape keyword is looked for.
constexpr int kShapeWindow = 50;
constexpr std::string_view kGroupStart = "APERTURE";

// Position of the first sign or digit from `position` on; 0 when there is none.
int ScanNumberStart(std::string_view text, int position) {
  const std::string_view rest = MidText(text, position);
  const auto found = std::find_if(rest.begin(), rest.end(),
                                  [](char c) { return c == '-' || c == '+' || IsDigit(c); });
  return found == rest.end() ? 0 : position + static_cast<int>(found - rest.begin());
}

// Position of the first non-digit after the first digit from `position` on; 0 when there is no
// digit or the digits run to the end of the text. Shows where it scans, and the line.
int ScanNumberEnd(Console& console, std::string_view text, int position) {
  WriteItems(console).Number(static_cast<std::int16_t>(position)).NextZone().Text(text).EndLine();
  const std::string_view rest = MidText(text, position);
  const auto first_digit = std::find_if(rest.begin(), rest.end(), IsDigit);
  if (first_digit == rest.end()) return 0;
  const auto after = std::find_if_not(first_digit, rest.end(), IsDigit);
  return after == rest.end() ? 0 : position + static_cast<int>(after - rest.begin());
}

// The text in which the group whose D-code starts at `p` has its shape keyword looked for: the
// line's first p + 50 characters, ended early where the next group of the line begins, so that
// one group never takes the shape of the next.
std::string_view ShapeWindow(std::string_view line, int group_start, int p) {
  int length = p + kShapeWindow;
  const int next_group = FindText(group_start + TextLength(kGroupStart), line, kGroupStart);
  if (next_group > p && next_group <= length) length = next_group - 1;
  return LeftText(line, length);
}

void ReadDeclarations(ProgramState& state, Console& console, std::string_view line) {
  if (FindText(line, ".2 DIGITS") != 0) {
    WriteItems(console).Text("1/100 resulution").EndLine();
    state.UnitFactor = 0.001F;
    state.CoordDivisor = 1.0F;
  }
  if (FindText(line, ".3 DIGITS") != 0) {
    WriteItems(console).Text("1/1000 resulution").EndLine();
    state.UnitFactor = 0.0001F;
    state.CoordDivisor = 10.0F;
  }
  // Counts for the resolution declared before it; every such line multiplies again.
  if (FindText(line, "SCALE IN MM") != 0) state.UnitFactor *= kMillimetreFactor;
}

// One aperture group, "APERTURE D10 ROUND 127 127 A", starting at `group_start`.
void ReadGroup(ProgramState& state, Console& console, UnknownShapeReport& unknown,
               std::string_view line, int group_start) {
  const int p = FindText(group_start, line, " D") + 2;
  const std::string_view window = ShapeWindow(line, group_start, p);
  const int d = ToInteger(TextValue(MidText(line, p, 4)));
  const int s = FindText(p + 1, line, " ");
  const int a = ScanNumberStart(line, s);
  const int b = ScanNumberEnd(console, line, a);
  const int c = ScanNumberStart(line, b);
  const int e = ScanNumberEnd(console, line, c);
  // Whole numbers of the declared resolution: a point ends the digits.
  const float x = ToSingle(TextValue(MidText(line, a, b - a)));
  const float y = ToSingle(TextValue(MidText(line, c, e - c)));
  const wheel::ShapeMatch match = wheel::FirstShapeKeyword(
      state, kShapeCount, [&](std::string_view keyword) { return FindText(p, window, keyword); });
  if (match.shape != 0) {
    wheel::StoreAperture(state, d, match.shape, x * state.UnitFactor, y * state.UnitFactor);
  } else {
    unknown.Report(console, line);
  }
  // After an unknown shape this names whatever the entry held before.
  const std::int16_t shape =
      ToInteger(static_cast<double>(state.DCode.At(d, ApertureTable::kShapeField)));
  if (shape < 0 || static_cast<std::size_t>(shape) >= state.ShapeKeywords.size()) {
    Raise(kSubscriptOutOfRange);
  }
  WriteItems(console)
      .Text("Blende=")
      .Number(static_cast<std::int16_t>(d))
      .NextZone()
      .Text(" X=")
      .Number(x)
      .NextZone()
      .Text(" Y=")
      .Number(y)
      .NextZone()
      .Text(state.ShapeKeywords[static_cast<std::size_t>(shape)])
      .EndLine();
}

}  // namespace

// The LPKF aperture file: resolution and scale declarations, and lines of one or more groups
// "APERTURE D<code> <shape> <x> <y> ..." with sizes in whole units of the resolution. ROUND
// apertures of this file are stored as draw apertures.
void ReadLpkfApertures(ProgramState& state, Platform& platform) {
  Console& console = platform.console;
  WriteItems(console).Text("Read LPKF Aperture").EndLine();
  wheel::SetShapeKeywords(state, {"ROUND", "- -", "- -", "- -", "SQUARE", "- -", "- -", "- -"});
  state.UnitFactor = 1.0F;
  UnknownShapeReport unknown;
  std::string line;
  while (wheel::ReadUpperLine(platform.channels, line)) {
    ReadDeclarations(state, console, line);
    if (LeftText(line, 8) != kGroupStart || FindText(9, line, " D") == 0) continue;
    for (int k = 1; k != 0; k = FindText(k + 8, line, kGroupStart)) {
      ReadGroup(state, console, unknown, line, k);
    }
  }
  unknown.FinishIfAny(state, platform);
  ListApertures(state, console);
  WriteItems(console).EndLine();
}

}  // namespace vortaniq
