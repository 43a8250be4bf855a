#pragma once

#include <string_view>

#include "rs274x/limits.h"
#include "rs274x/plot_events.h"

namespace vortaniq::rs274x {

// Gives warnings to the sink, with the block text cut to its first kShownBlockBytes.
class Warner {
 public:
  explicit Warner(PlotSink& sink) : sink_(sink) {}
  void Warn(int line, std::string_view text, std::string_view message) const {
    sink_.OnWarning(line, text.substr(0, kShownBlockBytes), message);
  }

 private:
  PlotSink& sink_;
};

}  // namespace vortaniq::rs274x
