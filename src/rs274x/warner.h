#pragma once

#include <string_view>

#include "rs274x/plot_events.h"

namespace vortaniq::rs274x {

// Gives warnings to the sink, with the block text cut to its first 200 bytes.
class Warner {
 public:
  explicit Warner(PlotSink& sink) : sink_(sink) {}
  void Warn(int line, std::string_view text, std::string_view message) const {
    constexpr std::size_t kShownBytes = 200;
    sink_.OnWarning(line, text.substr(0, kShownBytes), message);
  }

 private:
  PlotSink& sink_;
};

}  // namespace vortaniq::rs274x
