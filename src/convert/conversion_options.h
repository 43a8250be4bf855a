#pragma once

#include <cstdint>

#include "excellon/reader_options.h"
#include "rs274x/reader_options.h"

namespace vortaniq {

// What the command line was told for every file of the call.
struct ConversionOptions {
  std::int16_t wire_layer = 1;
  std::int16_t flash_layer = 101;
  std::int16_t clear_layer = 0;  // 0: objects of clear polarity are not drawn
  bool signal_names = false;
  rs274x::ReaderOptions reader;          // the format of files that declare none
  excellon::ReaderOptions drill_reader;  // the format of drill files without a header
  bool drills_plated = true;             // a drill file's holes as vias (else as holes)
};

// What one conversion drew, for its summary line.
struct ConversionCounts {
  long wires = 0;
  long arcs = 0;
  long flashes = 0;
  long regions = 0;
  long labels = 0;
  long labels_left_out = 0;  // draws of zero length beyond the label list's last entry
  long warnings = 0;
  long clear_objects_left_out = 0;
  // Drill files.
  long holes = 0;
  long vias = 0;
  long slots = 0;
};

}  // namespace vortaniq
