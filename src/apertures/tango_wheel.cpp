#include <cstdint>
#include <string>

#include "apertures/aperture_listing.h"
#include "apertures/aperture_readers.h"
#include "apertures/wheel_reading.h"
#include "platform/program_end.h"
#include "text/text_value.h"
#include "text/write_items.h"

namespace vortaniq {
namespace {

// The largest D-code a Tango wheel may name. It lies above the table's last entry, so 501 to
// 516 pass here and fail at the store.
constexpr int kLargestTangoDCode = 516;

// Size after a marker such as "X_", in thousandths of an inch; 0 when the line has no marker.
float SizeAfter(std::string_view line, std::string_view marker) {
  const int q = FindText(1, line, marker);
  return q == 0 ? 0.0F : ToSingle(TextValue(MidText(line, q + TextLength(marker))));
}

// "D 10 ELLI 0.0500  0.0500 ": D-code, the keyword's first four characters, sizes in inches.
void WriteApertureLine(const ProgramState& state, Console& console, int d, int k) {
  static const Picture kDCode("### ");
  static const Picture kKeyword("\\  \\");
  static const Picture kSize(" #.#### ");
  WriteItems(console)
      .Text("D")
      .Picture(kDCode, {static_cast<std::int16_t>(d)})
      .Picture(kKeyword, {std::string_view(state.ShapeKeywords[static_cast<std::size_t>(k)])})
      .Picture(kSize, {state.DCode.At(d, ApertureTable::kSizeXField)})
      .Picture(kSize, {state.DCode.At(d, ApertureTable::kSizeYField)})
      .EndLine();
}

}  // namespace

// Lines of the Tango wheel file carry "D" in column 5 and the D-code in columns 6 to 8:
// "    D10  ELLIPSE   X_50  Y_50". Sizes follow "X_" and "Y_" in thousandths of an inch.
// Instead of the table listing, every aperture is shown as it is stored.
void ReadTangoWheel(ProgramState& state, Platform& platform) {
  constexpr int kShapeCount = 6;
  // "ELLIPSE" stands twice: the first always matches, so Tango apertures are never ROUND.
  wheel::SetShapeKeywords(state, {"ELLIPSE", "--------", "ELLIPSE", "RD RECT", "SQ RECT", "OVAL"});
  Console& console = platform.console;
  UnknownShapeReport unknown;
  std::string line;
  while (wheel::ReadUpperLine(platform.channels, line)) {
    if (line.size() < 5 || line[4] != 'D') continue;
    const int d = ToInteger(TextValue(MidText(line, 6, 3)));
    if (d > kLargestTangoDCode) {
      WriteItems(console).Text("Blende unzulaessig Gross!").EndLine();
      WriteItems(console).Text("programm wird beendet!").EndLine();
      throw ProgramEnd{ExitStatus::kFailure};
    }
    // A D-code of 0 (a heading such as "    DCODE" too) ends the table.
    if (d == 0) return;
    const float x = SizeAfter(line, "X_");
    const float y = SizeAfter(line, "Y_");
    const wheel::ShapeMatch match = wheel::FirstShapeKeyword(
        state, kShapeCount, [&](std::string_view keyword) { return FindText(1, line, keyword); });
    if (match.shape == 0) {
      unknown.Report(console, line);
      continue;
    }
    wheel::StoreAperture(state, d, match.shape, x / 1000.0F, y / 1000.0F);
    WriteApertureLine(state, console, d, match.shape);
  }
  unknown.FinishIfAny(state, platform);
  WriteItems(console).Text(JoinTexts({"TANGO wheel file ", state.WheelFileName})).EndLine();
}

}  // namespace vortaniq
