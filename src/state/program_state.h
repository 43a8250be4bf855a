#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/aperture_table.h"
#include "state/version.h"

namespace vortaniq {

// Everything the program remembers from start to end. Nothing is reset when the dialogue starts
// again after a failure. Names are the program's own, so the procedures read like the design.
struct ProgramState {
  static constexpr int kLastLabel = 2000;

  // Banner.
  std::string ProgramName = "VORTANIQ.EXE";
  std::string VersionText = std::string("Version ") + kVersion + " - 09.01.2002 ";
  std::array<std::string, 77> ErrorMessageTable{};

  // Aperture tables and the CAD-system menu.
  std::array<std::string, 21> CadSystemNames{};
  std::array<std::string, 21> ShapeKeywords{};
  ApertureTable DCode;
  float UnitFactor = 1.0F;
  // The menu's last choice and the split flag are part of the state the program keeps, though
  // nothing reads them back: the choice picks its reader at once, and every pass after a split
  // is steered by RerunAfterSplit.
  float CadSystem = 0.0F;
  std::string WheelFileName;
  float CoordDivisor = 10.0F;  // a Gerber coordinate integer divided by it gives mils

  // Files, layers and flags of the dialogue.
  std::string GerberFile;
  std::string GerberExtension;
  std::string ScriptFile;
  std::string ErrorFileName;
  std::int16_t WireLayer = 1;
  std::int16_t FlashLayer = 101;
  std::int16_t SignalNames = 0;
  std::int16_t SplitDone = 0;  // set once a pass has split the Gerber file; never cleared
  // Set by a pass that split the Gerber file: the pass that follows converts the rewritten file
  // and never splits it again (a line the splitter cannot shorten is converted as it stands).
  std::int16_t RerunAfterSplit = 0;

  // Conversion.
  std::string CurrentLine;
  std::int16_t FahrBlende = 0;  // aperture in use
  std::int16_t BlForm = 0;      // its shape code, taken when it was selected
  float LastX = 0.0F;           // pen position, mils
  float LastY = 0.0F;
  // The wire command that the next draw continues: none (after a flash, an aperture selection
  // or a lone "D02*"), one that a move began, whose line still waits for its line end, or one
  // whose line is ended (after a draw).
  enum class OpenWire : std::uint8_t { kNone, kMoveLineOpen, kOpen };
  OpenWire Wire = OpenWire::kNone;

  // Labels: entries 1..LabelCount are used, entry 0 stays empty. A draw of zero length when
  // every entry is used ends the dialogue (9); the command line draws it without a label and
  // counts it in LabelsLeftOut.
  float LabelCount = 0.0F;
  bool LeaveOutLabelsBeyondList = false;
  long LabelsLeftOut = 0;
  std::vector<float> LabelX = std::vector<float>(kLastLabel + 1, 0.0F);  // mils
  std::vector<float> LabelY = std::vector<float>(kLastLabel + 1, 0.0F);  // mils
  std::vector<std::string> LabelText = std::vector<std::string>(kLastLabel + 1);
};

}  // namespace vortaniq
