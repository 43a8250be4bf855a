#pragma once

#include <string>

#include "convert/conversion_options.h"
#include "convert/script_plotter.h"
#include "platform/platform.h"
#include "state/program_state.h"

namespace vortaniq {

// One Gerber file of a call and the script it becomes.
struct ConversionJob {
  std::string gerber_path;  // as given
  std::string script_path;  // where the finished script goes
  std::string gerber_name;  // the names the script's last line gives, as the dialogue gives them
  std::string script_name;
};

struct ConversionResult {
  bool converted = false;
  std::string failure;  // why not, when not
  ConversionCounts counts;
};

// Prints one warning: the line number, the block and what is wrong with it.
using WarningPrinter = ScriptPlotter::WarningHandler;

// Converts one Gerber file into its script without a question. The script is written under a
// temporary name beside its final one and renamed into place when it is complete: a failed
// conversion leaves no script behind and changes no file. Labels go to the state's label list.
ConversionResult ConvertGerberFile(ProgramState& state, Platform& platform,
                                   const ConversionOptions& options, const ConversionJob& job,
                                   const WarningPrinter& warn);

// Converts one Excellon drill file into its script, staged as a Gerber file's: each hit a VIA
// with the tool's drill (options.drills_plated) or a HOLE of its diameter, each slot a wire of
// the tool's width on layer 46 Milling. A file in which nothing could be read as drill data is
// not converted.
ConversionResult ConvertDrillFile(ProgramState& state, Platform& platform,
                                  const ConversionOptions& options, const ConversionJob& job,
                                  const WarningPrinter& warn);

}  // namespace vortaniq
