#include "apertures/aperture_listing.h"

#include <cstdint>

#include "platform/program_end.h"
#include "text/text_ops.h"
#include "text/write_items.h"

namespace vortaniq {

void ListApertures(const ProgramState& state, Console& console) {
  static const Picture kDCode("D###");
  static const Picture kSizeX("X##.####");
  static const Picture kSizeY("Y##.####");
  WriteItems out(console);
  // Entry 0 is never shown, even when a reader filled it.
  for (int d = 1; d <= ApertureTable::kLastEntry; ++d) {
    const float shape = state.DCode.At(d, ApertureTable::kShapeField);
    if (shape == 0.0F) continue;
    out.Picture(kDCode, {static_cast<std::int16_t>(d)})
        .Text(" Funkt.")
        .Number(shape)
        .Picture(kSizeX, {state.DCode.At(d, ApertureTable::kSizeXField)})
        .Picture(kSizeY, {state.DCode.At(d, ApertureTable::kSizeYField)})
        .EndLine();
  }
}

void UnknownShapeReport::Report(Console& console, std::string_view line) {
  ++count_;
  WriteItems out(console);
  console.SetColour(0, 4);
  out.Text("Unbekannte Blendenform =");
  console.SetColour(12, 0);
  out.Text(UpperText(line)).EndLine();
  console.SetColour(7, 0);
}

void UnknownShapeReport::FinishIfAny(const ProgramState& state, Platform& platform) const {
  if (count_ == 0) return;
  Console& console = platform.console;
  console.SetColour(7, 0);
  WriteItems out(console);
  out.Text(JoinTexts({"in '", state.WheelFileName, "'"})).EndLine();
  out.Text("... Programm beendet!").EndLine();
  // The channels are closed on the way out of the program.
  throw ProgramEnd{ExitStatus::kFailure};
}

}  // namespace vortaniq
