#include "gerber/write_draw.h"

#include <cstddef>

#include "gerber/write_flash.h"
#include "platform/channels.h"
#include "platform/numbered_error.h"
#include "platform/program_end.h"
#include "text/write_items.h"

namespace vortaniq {
namespace {

enum Operation : std::int16_t { kDrawTo = 1, kMoveTo = 2, kFlashAt = 3 };

// The block of a draw that ends where the pen stands is kept as a label, so the user finds the
// spot.
void RecordLabel(ProgramState& state, float x, float y) {
  const float next = state.LabelCount + 1.0F;
  if (next > static_cast<float>(ProgramState::kLastLabel)) {
    if (!state.LeaveOutLabelsBeyondList) Raise(kSubscriptOutOfRange);
    ++state.LabelsLeftOut;
    return;
  }
  const auto index = static_cast<std::size_t>(next);
  state.LabelCount = next;
  state.LabelX[index] = x;
  state.LabelY[index] = y;
  state.LabelText[index] = state.CurrentLine;
}

void Draw(ProgramState& state, Platform& platform, std::int16_t ap, std::int16_t form, float x,
          float y, float width) {
  static const Picture restart("WIRE ###.####");
  static const Picture point_line(" (######.## ######.##)\r\n");  // with its line end
  static const Picture square_restart("WIRE ###.###");
  OutputChannel& script = platform.channels.Output(kOutputChannel);
  WriteItems text(script);
  if (EndsWherePenStands(state, x, y)) {
    RecordLabel(state, x, y);
    text.Text(";").EndLine().Picture(restart, {width});
    if (state.SignalNames != 0) text.Text("  'SS$xxx'");
  }
  text.Picture(point_line, {x, y});
  state.LastX = x;
  state.LastY = y;
  if (form == kSquare) {
    WriteLayerChange(script, "CH LAYER ", state.FlashLayer);
    WriteFlash(state, platform, ap, x, y);
    WriteLayerChange(script, "CHan LAYER ", state.WireLayer);
    // A wire command without a point yet: the next draw continues it.
    WriteItems(script).Text(";").EndLine().Picture(square_restart, {width}).EndLine();
  }
  state.Wire = ProgramState::OpenWire::kOpen;
}

// The move's line stays open: the draws that follow continue the wire command.
void Move(ProgramState& state, Platform& platform, std::int16_t ap, std::int16_t form, float x,
          float y, float width) {
  static const Picture square_width("Chang WIDTH ###.####;");
  static const Picture wire("WIRE ###.#### ");
  static const Picture start("(######.### ######.###)");
  OutputChannel& script = platform.channels.Output(kOutputChannel);
  if (form == kSquare) {
    WriteItems(script).Text(";").EndLine();
    WriteLayerChange(script, "CH LAYER ", state.FlashLayer);
    WriteFlash(state, platform, ap, x, y);
    WriteItems(script).Picture(square_width, {width}).EndLine();
  }
  WriteItems text(script);
  text.Text(";").EndLine().Text("CH LAYER ").Number(state.WireLayer).Text(";").EndLine();
  text.Picture(wire, {width});
  if (state.SignalNames != 0) text.Text(" 'SS$xxx' ");
  text.Picture(start, {x, y});
  state.LastX = x;
  state.LastY = y;
  state.Wire = ProgramState::OpenWire::kMoveLineOpen;
}

[[noreturn]] void EndForUnknownOperation(Platform& platform) {
  WriteItems out(platform.console);
  out.Text("Blendenfunktion nicht bekannt.").EndLine();
  platform.channels.Close(kInputChannel);
  platform.channels.Close(kOutputChannel);
  out.Text("Mal bei Gerber fragen was dieser Code fuer eine Funktion hat.").EndLine();
  throw ProgramEnd{ExitStatus::kFailure, "an operation code other than D01, D02 and D03"};
}

}  // namespace

void WriteLayerChange(OutputChannel& script, std::string_view command, std::int16_t layer) {
  WriteItems(script).Text(command).Number(layer).Text(";").EndLine();
}

float TableApertureWidth(const ProgramState& state, std::int16_t ap) {
  return state.DCode.At(ap, ApertureTable::kSizeXField) * 1000.0F;
}

void StartWireAt(ProgramState& state, Platform& platform, float x, float y, float width) {
  // Form 0: a move of a SQUARE aperture would flash it, but the point was flashed already.
  WriteDrawOfWidth(state, platform, kMoveTo, 0, 0, x, y, width);
}

void EndCommand(ProgramState& state, OutputChannel& script) {
  WriteItems(script).Text(";").EndLine();
  state.Wire = ProgramState::OpenWire::kNone;
}

// A flash writes no ";" first: its layer change on a line of its own ends the wire command in
// EAGLE. Only a move's line, still open, is ended first: the layer change would otherwise stand
// among the wire's points, and the flash be drawn on the wire layer.
void BeginFlash(ProgramState& state, OutputChannel& script) {
  if (state.Wire == ProgramState::OpenWire::kMoveLineOpen) EndCommand(state, script);
  WriteLayerChange(script, "CH LAYER ", state.FlashLayer);
  state.Wire = ProgramState::OpenWire::kNone;
}

void WriteDraw(ProgramState& state, Platform& platform, std::int16_t op, std::int16_t ap,
               std::int16_t form, float x, float y) {
  if (state.DCode.At(ap, ApertureTable::kShapeField) == static_cast<float>(kSquare)) {
    Console& console = platform.console;
    console.MoveCursor(console.Row(), 1);
  }
  WriteDrawOfWidth(state, platform, op, ap, form, x, y, TableApertureWidth(state, ap));
}

void WriteDrawOfWidth(ProgramState& state, Platform& platform, std::int16_t op, std::int16_t ap,
                      std::int16_t form, float x, float y, float width) {
  switch (op) {
    case kDrawTo:
      Draw(state, platform, ap, form, x, y, width);
      return;
    case kMoveTo:
      Move(state, platform, ap, form, x, y, width);
      return;
    case kFlashAt:
      // The flash layer stays selected: the next move changes back to the wire layer.
      BeginFlash(state, platform.channels.Output(kOutputChannel));
      WriteFlash(state, platform, ap, x, y);
      return;
    default:
      EndForUnknownOperation(platform);
  }
}

}  // namespace vortaniq
