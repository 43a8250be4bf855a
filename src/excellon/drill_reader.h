#pragma once

#include <memory>
#include <string_view>

#include "excellon/drill_events.h"
#include "excellon/reader_options.h"

namespace vortaniq::excellon {

class DrillState;

// Reads an Excellon drill file (as CAD systems write it: the M48 header, tools, holes, G85 and
// routed slots, repeats) given in pieces of any size, and tells the sink what it drills as it
// goes. Whatever the input, it ends, with bounded memory (limits.h); what it cannot use is a
// warning to the sink.
class DrillReader {
 public:
  DrillReader(const ReaderOptions& options, DrillSink& sink);
  ~DrillReader();
  DrillReader(const DrillReader&) = delete;
  DrillReader& operator=(const DrillReader&) = delete;

  void Feed(std::string_view bytes);
  // The end of the input: a last line without a line end is read, and OnEnd(kEndOfInput) given
  // unless M30 or M00 came.
  void Finish();

 private:
  std::unique_ptr<DrillState> state_;
};

}  // namespace vortaniq::excellon
