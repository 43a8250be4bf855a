#include "gerber/convert_gerber.h"

#include <string>
#include <string_view>

#include "dialogue/answers.h"
#include "digits/digit_run.h"
#include "gerber/coordinate_block.h"
#include "gerber/script_frame.h"
#include "gerber/split_lines.h"
#include "gerber/write_draw.h"
#include "platform/channels.h"
#include "text/file_reading.h"
#include "text/free_form.h"
#include "text/text_ops.h"
#include "text/text_value.h"
#include "text/write_items.h"

namespace vortaniq {
namespace {

// The conversion reads one block per line; a longer line holds several and is split first.
constexpr std::size_t kLongestBlockLine = 20;
constexpr std::int16_t kFirstApertureCode = 10;  // D01..D09 are operation codes
constexpr std::int16_t kDrawCode = 1;
constexpr std::int16_t kMoveCode = 2;
constexpr std::int16_t kFlashCode = 3;

// The aperture in use, shown over the previous display on the same console row.
void ShowAperture(Console& console, std::int16_t aperture) {
  static const Picture display("Aperture D####");
  console.MoveCursor(console.Row(), 1);
  WriteItems(console).Picture(display, {aperture});
}

// "D10*" selects an aperture; "D02*" alone ends the wire command; "D03*" alone flashes at the
// current point; "D01*" alone does nothing. None of them changes the modal operation code.
void DCodeBlock(ProgramState& state, Platform& platform, OutputChannel& script,
                const PenState& pen) {
  const std::int16_t n = ToInteger(TextValue(MidText(state.CurrentLine, 2)));
  ShowAperture(platform.console, state.FahrBlende);
  if (n >= kFirstApertureCode) {
    SelectAperture(state, n);
    WriteSelection(state, script, n);
  } else if (n == kMoveCode) {
    EndCommand(state, script);
  } else if (n == kFlashCode) {
    WriteDraw(state, platform, kFlashCode, state.FahrBlende, state.BlForm, pen.x, pen.y);
  }
}

// "G54D10*" selects an aperture of any number; other G codes are of no account here.
void SelectApertureG54(ProgramState& state, Platform& platform, OutputChannel& script) {
  const std::string_view line = state.CurrentLine;
  if (LeftText(line, 3) != "G54") return;
  const int star = FindText(2, line, "*");
  const int d = FindText(2, line, "D");
  if (d == 0) return;
  const std::int16_t n = ToInteger(TextValue(MidText(line, d + 1, star - d)));
  SelectAperture(state, n);
  ShowAperture(platform.console, state.FahrBlende);
  WriteSelection(state, script, n);
}

// The wire of the aperture in use, started at the current point.
void StartWireAt(ProgramState& state, Platform& platform, float x, float y) {
  StartWireAt(state, platform, x, y, TableApertureWidth(state, state.FahrBlende));
}

// A coordinate block draws to its point, moves there or flashes there; what it leaves out keeps its
// value from the block before (0 at the start of a pass). A draw starts from the point of the
// block before, whatever its code.
void PlotCoordinateBlock(ProgramState& state, Platform& platform, PenState& pen) {
  const float from_x = pen.x;
  const float from_y = pen.y;
  ReadCoordinateBlock(state.CurrentLine, state.CoordDivisor, pen);
  if (pen.op == kDrawCode && !WireIsOpen(state)) StartWireAt(state, platform, from_x, from_y);
  WriteDraw(state, platform, pen.op, state.FahrBlende, state.BlForm, pen.x, pen.y);
}

bool IsCoordinateBlock(std::string_view line) {
  return !line.empty() && (line.front() == 'X' || line.front() == 'Y');
}

// "G01X102748Y00928D01*": the coordinates behind a G code are the block the splitter would have
// put on a line of its own. Returns false when the G code stands alone.
bool TakeCoordinatesBehindGCode(std::string& line) {
  std::size_t after_digits = 1;
  while (after_digits < line.size() && digits::IsDigit(line[after_digits])) ++after_digits;
  if (after_digits == 1 || !IsCoordinateBlock(std::string_view(line).substr(after_digits))) {
    return false;
  }
  line.erase(0, after_digits);
  return true;
}

// A line nothing recognises is shown and acknowledged, and the conversion goes on.
void UnknownCommand(const ProgramState& state, Console& console) {
  WriteItems(console).Text("Unknown command!?").EndLine().Text(state.CurrentLine).EndLine();
  ReadTextAnswer(console, "? ");
}

enum class BlockResult { kGoOn, kEndOfData };

BlockResult ConvertBlock(ProgramState& state, Platform& platform, OutputChannel& script,
                         PenState& pen) {
  const std::string& line = state.CurrentLine;
  // Coordinate blocks are nearly all of a file, some behind a G code; none of the whole lines
  // below begins with "X" or "Y" or is a G code with coordinates behind it.
  if (IsCoordinateBlock(line) || (line.starts_with('G') && LeftText(line, 3) != "G54" &&
                                  TakeCoordinatesBehindGCode(state.CurrentLine))) {
    PlotCoordinateBlock(state, platform, pen);
    return BlockResult::kGoOn;
  }
  if (line == "SFA1.0B1.0*%" || line == "G70" || line == "G90") return BlockResult::kGoOn;
  if (line == "*%FSLAX44Y44*") {
    state.CoordDivisor = 10.0F;
    return BlockResult::kGoOn;
  }
  if (line == "D02M02*") return BlockResult::kEndOfData;
  switch (line.empty() ? '\0' : line.front()) {
    case 'D':
      DCodeBlock(state, platform, script, pen);
      break;
    case 'G':
      SelectApertureG54(state, platform, script);
      break;
    case 'M':
      break;
    default:
      UnknownCommand(state, platform.console);
      break;
  }
  return BlockResult::kGoOn;
}

// The file holds several blocks on a line: it is rewritten with one block per line, and this
// pass ends without a trailer. Its labels are dropped, since the pass that follows converts the
// rewritten file from the start and records them again.
void SplitAndAbandon(ProgramState& state, Platform& platform, float labels_at_start) {
  WriteItems(platform.console).Text("Die Zeile muss gesplittet werden / splitting lines").EndLine();
  SplitLines(state, platform);
  state.SplitDone = 1;
  state.RerunAfterSplit = 1;
  state.LabelCount = labels_at_start;
}

}  // namespace

void ConvertGerber(ProgramState& state, Platform& platform) {
  // The pass after a split meets only lines the splitter could not shorten, and converts them.
  const bool may_split = state.RerunAfterSplit == 0;
  state.RerunAfterSplit = 0;
  Channels& channels = platform.channels;
  channels.OpenInput(kInputChannel, state.GerberFile);
  channels.OpenOutput(kOutputChannel, state.ScriptFile);
  const float labels_at_start = state.LabelCount;
  InputChannel& gerber = channels.Input(kInputChannel);
  OutputChannel& script = channels.Output(kOutputChannel);
  WriteHeader(state, script);
  PenState pen;
  while (!gerber.AtEnd()) {
    // A line to be split is read no further than it takes to see that it is long. A line the
    // splitter left long is taken up to the longest line the program takes (23 beyond).
    if (may_split) {
      if (!ReadLineUpTo(gerber, state.CurrentLine, kLongestBlockLine)) {
        SplitAndAbandon(state, platform, labels_at_start);
        return;
      }
    } else {
      ReadBoundedLine(gerber, state.CurrentLine);
    }
    if (ConvertBlock(state, platform, script, pen) == BlockResult::kEndOfData) break;
  }
  WriteTrailer(state, script);
  channels.Close(kInputChannel);
  channels.Close(kOutputChannel);
}

}  // namespace vortaniq
