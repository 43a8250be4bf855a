#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "apertures/aperture_readers.h"
#include "board/board_plan.h"
#include "convert/conversion_options.h"
#include "rs274x/reader_options.h"

namespace vortaniq {

// What the arguments of `vortaniq convert` ask for.
struct ConvertArguments {
  std::vector<std::string> gerbers;  // the files and folders given, and then the files they hold
  std::optional<std::string> apertures;
  const ApertureReader* system = &kApertureReaders[0];
  ConversionOptions conversion;
  // The coordinates of RS-274-D files, when --format, --units or --zeros gave any of them;
  // without, such a file is read as the dialogue reads it.
  std::optional<rs274x::CoordinateFormat> rs274d_format;
  std::optional<std::string> output;
  std::string labels = "TX.SCR";
  std::optional<std::string> preview;
  // --layer PATTERN=N, in the order given.
  std::vector<board::LayerChoice> layer_choices;
  // The script of the whole board: --board, or BOARD.SCR when the call converts several files.
  std::optional<std::string> board;
  bool list = false;  // --list: the files' layers, nothing written
  bool quiet = false;
  bool help = false;
  bool version = false;
};

// `vortaniq convert --help`.
extern const char kConvertHelp[];

// Reads the arguments after "convert" by the commands' convention (cli/arguments.h). Throws
// cli::UsageError for an argument it does not take or a value out of its range, and, unless
// --help or --version is asked for, for a call without a Gerber file or with --output for
// several operands.
ConvertArguments ParseConvertArguments(std::span<const std::string_view> arguments);

}  // namespace vortaniq
