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

// The name a file is written under until it is complete and renamed to `final_name`: a name of
// its own, but for a device or a FIFO (`--output /dev/null`), which is written in place, since
// a rename would replace it with a file.
std::string WritingNameFor(FileSystem& files, const std::string& final_name);

// A file the command line writes: under WritingNameFor's name, then put in place when complete,
// or removed when not.
class StagedFile {
 public:
  StagedFile(FileSystem& files, std::string final_name);
  [[nodiscard]] const std::string& writing_name() const { return writing_name_; }
  // Renames the complete file into place; raises as the rename does.
  void Commit();
  // Removes what was written under the temporary name, if anything; a failure to remove it is
  // let go, since nothing more can be done.
  void Discard();

 private:
  FileSystem& files_;
  std::string final_name_;
  std::string writing_name_;
};

// Converts one Gerber file into its script without a question. The script is written under a
// temporary name beside its final one and renamed into place when it is complete: a failed
// conversion leaves no script behind and changes no file. Labels go to the state's label list.
ConversionResult ConvertGerberFile(ProgramState& state, Platform& platform,
                                   const ConversionOptions& options, const ConversionJob& job,
                                   const WarningPrinter& warn);

}  // namespace vortaniq
