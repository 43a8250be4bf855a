#pragma once

// The Gerber reader of `vortaniq convert` (coordinates: data_block.cpp); the dialogue's is gerber/.

#include <memory>
#include <string_view>

#include "rs274x/aperture_shape.h"
#include "rs274x/plot_events.h"
#include "rs274x/reader_options.h"

namespace vortaniq::rs274x {

class ReaderState;

// Reads a Gerber file (RS-274X, or RS-274-D without extended commands) given in pieces of any
// size, and tells the sink what it plots as it goes. Warnings go to the sink; the only exception
// is GerberLimitError (after it, the reader takes nothing more).
class GerberReader {
 public:
  GerberReader(const ReaderOptions& options, PlotSink& sink);
  ~GerberReader();
  GerberReader(const GerberReader&) = delete;
  GerberReader& operator=(const GerberReader&) = delete;

  void Feed(std::string_view bytes);
  // The end of the input: a block left open is read, an open step and repeat replayed, and
  // OnEnd(kEndOfInput) given unless M02 or M00 came.
  void Finish();

  // The aperture the file defined for the D code, nullptr when it defined none. Valid while the
  // reader lives; a redefinition changes it in place.
  [[nodiscard]] const ApertureShape* Aperture(int dcode) const;

 private:
  std::unique_ptr<ReaderState> state_;
};

}  // namespace vortaniq::rs274x
