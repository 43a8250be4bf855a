#include <string>

#include "apertures/aperture_listing.h"
#include "apertures/aperture_readers.h"
#include "apertures/wheel_reading.h"
#include "dialogue/error_reporting.h"
#include "text/text_value.h"
#include "text/write_items.h"

namespace vortaniq {
namespace {

enum class Direction { kBackwards, kForwards };

constexpr char kTab = '\t';
constexpr int kShapeCount = 8;
constexpr int kRoundShape = 3;
constexpr int kSquareShape = 5;
// Sizes above this many mils are warned about (and kept).
constexpr float kLargestSize = 516.0F;
// The stop after a missing TAB behind the keyword.
constexpr CodePlace kMissingTabPlace{0x2B14, 0x03C6};

// Position (from 1) of the nearest TAB from `position` on in `direction`. Backwards, 0 when there
// is none; forwards, a missing TAB means the line cannot be taken apart and stops the program.
int TabField(Platform& platform, std::string_view text, int position, Direction direction) {
  if (direction == Direction::kBackwards) {
    for (int q = position; q >= 1; --q) {
      if (q <= TextLength(text) && text[static_cast<std::size_t>(q - 1)] == kTab) return q;
    }
    return 0;
  }
  for (int q = position; q <= TextLength(text); ++q) {
    if (text[static_cast<std::size_t>(q - 1)] == kTab) return q;
  }
  WriteItems(platform.console).Text("nix tab gefunden").EndLine();
  StopProgram(platform, kMissingTabPlace);
}

}  // namespace

// The PCAD 4.55 aperture file: TAB-separated fields, "1<TAB>10 ROUND<TAB>60<TAB>60". The
// D-code stands in front of the keyword in its field, then come size X and size Y in mils. Only
// round and square apertures are stored; the other keywords only mark aperture lines.
void ReadPcadApertures(ProgramState& state, Platform& platform) {
  Console& console = platform.console;
  WriteItems(console).Text("PCAD-Format wird gelesen").EndLine();
  wheel::SetShapeKeywords(state, {"_-_", "_R_", "ROUND", "_O_", "SQUARE", "_ _", "_ _", "_ _"});
  // The Gerber coordinates of a PCAD job are mils already.
  state.CoordDivisor = 1.0F;
  // The size warning looks at the last X read, which a line storing nothing does not change.
  float last_x = 0.0F;
  std::string line;
  while (wheel::ReadUpperLine(platform.channels, line)) {
    console.SetForeground(15);
    console.SetForeground(7);
    const wheel::ShapeMatch match = wheel::FirstShapeKeyword(
        state, kShapeCount, [&](std::string_view keyword) { return FindText(1, line, keyword); });
    const int k = match.shape;
    const int p = match.position;
    // A keyword in the first field (or none at all) is no aperture line.
    if (p <= 1) continue;
    const int a = TabField(platform, line, p, Direction::kBackwards);
    const int b = TabField(platform, line, p, Direction::kForwards);
    const int c = TabField(platform, line, b + 1, Direction::kForwards);
    if (k == kRoundShape || k == kSquareShape) {
      const int d = ToInteger(TextValue(MidText(line, a)));
      last_x = ToSingle(TextValue(MidText(line, b, c - b)));
      const float y = ToSingle(TextValue(MidText(line, c)));
      wheel::StoreAperture(state, d, k, last_x / 1000.0F, y / 1000.0F);
    }
    if (last_x > kLargestSize) {
      console.SetColour(4, 7);
      WriteItems(console).Text("Blende unzulaessige Groesse!/Aperture to great!").EndLine();
      console.SetColour(7, 0);
      WriteItems(console).Text(" ").EndLine();
    }
  }
  console.SetForeground(14);
  ListApertures(state, console);
  console.SetColour(7, 0);
  WriteItems(console).Text(JoinTexts({"PCAD Aperture file ", state.WheelFileName})).EndLine();
}

}  // namespace vortaniq
