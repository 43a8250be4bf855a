#include "gerber/script_frame.h"

#include <string>

#include "gerber/write_draw.h"
#include "platform/channels.h"
#include "text/free_form.h"
#include "text/text_value.h"
#include "text/write_items.h"

namespace vortaniq {
namespace {

constexpr std::int16_t kLowestLayerWithName = 100;  // the editor's own layers end at 99

// The digits of a layer number, without the sign position of its number text.
std::string LayerDigits(std::int16_t layer) { return NumberText(layer).substr(1); }

}  // namespace

void WriteHeader(ProgramState& state, OutputChannel& script) {
  state.Wire = ProgramState::OpenWire::kNone;
  WriteItems out(script);
  if (state.WireLayer >= kLowestLayerWithName) {
    out.Text("LAYER ").Number(state.WireLayer).Text("GBR").Text(LayerDigits(state.WireLayer));
    out.Text(";").EndLine();
  }
  // The pad layer is named after the wire layer it belongs to.
  if (state.FlashLayer >= kLowestLayerWithName) {
    out.Text("LAYER ").Number(state.FlashLayer).Text("PAD").Text(LayerDigits(state.WireLayer));
    out.Text(";").EndLine();
  }
  out.Text("Grid MIL 50 ON;").EndLine();
  out.Text("CHANGE SIZE ").Number(4).Text(";").EndLine();
  out.Text("SET WIRE_BEND 2;").EndLine();
  out.Text("CHANGE LAYER ").Number(state.WireLayer).Text(";").EndLine();
  out.Text("SET FILL_LAYER ").Number(state.WireLayer).Text("10;").EndLine();
  out.Text("SET FILL_LAYER ").Number(state.FlashLayer).Text("10;").EndLine();
  out.Text("SET UNDO_LOG OFF;").EndLine();
}

void WriteTrailer(const ProgramState& state, OutputChannel& script) {
  WriteItems out(script);
  out.Text(";").EndLine();
  out.Text("SET UNDO_LOG ON;").EndLine();
  out.Text("WINDOW FIT;").EndLine();
  out.Text("CHANGE SIZE ").Number(100).Text(";").EndLine();
  out.Text("# 'Gerber/EAGLE-Script convertor VORTANIX.EXE ").EndLine();
  out.Text("# 'converted from ")
      .Text(state.GerberFile)
      .Text("to ")
      .Text(state.ScriptFile)
      .EndLine();
}

void SelectAperture(ProgramState& state, std::int16_t n) {
  const float shape = state.DCode.At(n, ApertureTable::kShapeField);
  state.BlForm = ToInteger(static_cast<double>(shape));
  state.FahrBlende = n;
}

// A DRAW aperture starts a wire command of its width at once, without a ";": the text written
// next belongs to the same command.
void WriteSelection(ProgramState& state, OutputChannel& script, std::int16_t n) {
  static const Picture wire("WIRE ####");
  EndCommand(state, script);
  if (state.BlForm == kDraw) {
    WriteItems out(script);
    out.Text("CHANGE LAYER ").Number(state.WireLayer).Text(";").EndLine();
    out.Picture(wire, {TableApertureWidth(state, n)}).EndLine();
  }
}

}  // namespace vortaniq
