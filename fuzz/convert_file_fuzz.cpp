// The command line's conversion of an arbitrary Gerber file (RS-274X, or RS-274-D with an
// aperture table): the reader, the plotter and the script. The first byte chooses the table (an
// EAGLE wheel with every shape, or none) and the options; the rest is the file. A conversion
// ends converted or with its failure; anything else that leaves it is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/convert_file.h"
#include "fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vortaniq;
  using namespace vortaniq::fuzzing;
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view gerber = Bytes(data + 1, size - 1);
  FuzzRun run;
  ProgramState& state = *run.state;
  if ((choice & 1) != 0) state = EveryShapeWheelState();
  run.files.Put("BOARD.GBR", gerber);
  ConversionOptions options;
  options.signal_names = (choice & 2) != 0;
  options.clear_layer = (choice & 4) != 0 ? 102 : 0;
  // As the command line gives them: a format, units and zeros, or (without them) the table's
  // divisor.
  if ((choice & 8) != 0) {
    rs274x::CoordinateFormat& format = options.reader.format;
    format.units = (choice & 16) != 0 ? rs274x::Units::kMillimetre : rs274x::Units::kInch;
    format.zeros =
        (choice & 32) != 0 ? rs274x::ZeroOmission::kTrailing : rs274x::ZeroOmission::kLeading;
    format.integer_digits = 1 + (choice >> 6);
    format.decimal_digits = 6 - (choice >> 6);
  } else {
    options.reader.inch_divisor = static_cast<double>(state.CoordDivisor);
  }
  const ConversionJob job{"BOARD.GBR", "GBR-BOARD-GBR.SCR", "BOARD.GBR", "GBR-BOARD-GBR.SCR"};
  long warnings = 0;
  const WarningPrinter warn = [&warnings](long /*line*/, std::string_view /*block*/,
                                          std::string_view /*what*/) { ++warnings; };
  const ConversionResult result = ConvertGerberFile(state, run.platform, options, job, warn);
  // A converted file is a whole script; a failed one leaves none.
  const bool script = run.files.Identify(job.script_path).has_value();
  if (result.converted != script || run.files.Identify(job.script_path + ".partial")) {
    __builtin_trap();
  }
  return 0;
}
