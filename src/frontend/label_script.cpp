#include "frontend/label_script.h"

#include "text/write_items.h"

namespace vortaniq {
namespace {

constexpr float kStackStep = 4.0F;  // units between consecutive labels of the same text

}  // namespace

std::string QuotedLabelText(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size());
  for (const char c : text) {
    if (c == '\n' || c == '\r') {
      quoted.push_back(' ');
      continue;
    }
    quoted.push_back(c);
    if (c == '\'') quoted.push_back('\'');
  }
  return quoted;
}

void LabelScript(const ProgramState& state, Platform& platform, std::string_view file_name) {
  static const Picture kCoordinate("######.##");
  platform.channels.OpenOutput(kOutputChannel, file_name);
  WriteItems out(platform.channels.Output(kOutputChannel));
  out.Text("Grid MIL 50 ON;").EndLine();
  out.Text("CHANGE SIZE ").Number(4).Text(";").EndLine();
  out.Text("SET UNDO_LOG OFF;").EndLine();
  out.Text("CHANG LAY 51;").EndLine();
  float offset = 0.0F;
  const int count = static_cast<int>(state.LabelCount);
  for (std::size_t i = 1; i <= static_cast<std::size_t>(count); ++i) {
    offset = state.LabelText[i] == state.LabelText[i - 1] ? offset + kStackStep : 0.0F;
    out.Text("TEXT '")
        .Text(QuotedLabelText(state.LabelText[i]))
        .Text("' ")
        .Text("(")
        .Picture(kCoordinate, {state.LabelX[i] + offset})
        .Text(" ")
        .Picture(kCoordinate, {state.LabelY[i] + offset})
        .Text(");")
        .EndLine();
  }
  out.Text("SET UNDO_LOG ON;").EndLine();
}

}  // namespace vortaniq
