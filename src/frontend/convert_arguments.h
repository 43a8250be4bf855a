#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "apertures/aperture_readers.h"
#include "convert/conversion_options.h"
#include "rs274x/reader_options.h"

namespace vortaniq {

// What the arguments of `vortaniq convert` ask for.
struct ConvertArguments {
  std::vector<std::string> gerbers;
  std::vector<std::string> drills;  // Excellon drill files (--drill), converted after the others
  std::optional<std::string> apertures;
  const ApertureReader* system = &kApertureReaders[0];
  ConversionOptions conversion;
  // The coordinates of RS-274-D files, when --format, --units or --zeros gave any of them;
  // without, such a file is read as the dialogue reads it.
  std::optional<rs274x::CoordinateFormat> rs274d_format;
  std::optional<std::string> output;
  std::string labels = "TX.SCR";
  std::optional<std::string> preview;
  bool quiet = false;
  bool help = false;
  bool version = false;
};

// The files the call converts, in the order of their scripts: the Gerber files, then the drill
// files.
std::vector<std::string> InputFiles(const ConvertArguments& parsed);
inline bool IsDrillInput(const ConvertArguments& parsed, std::size_t input) {
  return input >= parsed.gerbers.size();
}

// `vortaniq convert --help`.
extern const char kConvertHelp[];

// Reads the arguments after "convert" by the commands' convention (cli/arguments.h). Throws
// cli::UsageError for an argument it does not take or a value out of its range, and, unless
// --help or --version is asked for, for a call without a file or with --output for several.
ConvertArguments ParseConvertArguments(std::span<const std::string_view> arguments);

}  // namespace vortaniq
