#pragma once

// The events of a reader written down whole, every value to its last bit, so that two readings
// of one input can be compared as texts: the input given whole and in pieces, for the tests and
// the fuzz target. Standard library only, so that the fuzz target can use it without GoogleTest.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "rs274x/gerber_limit_error.h"
#include "rs274x/gerber_reader.h"
#include "rs274x/plot_events.h"

namespace vortaniq::rs274x::testing {

// A double to its last bit.
inline std::string Exact(double value) {
  std::array<char, 40> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%a", value);
  return buffer.data();
}

inline std::string Exact(Point p) { return Exact(p.x) + "," + Exact(p.y); }

// Every event with every value it carries, written down as it comes.
struct TranscriptSink : PlotSink {
  std::string text;

  void OnApertureDefined(const ApertureShape& shape) override {
    text += "A" + std::to_string(shape.dcode) + " " + Exact(shape.size_x) + " @" +
            std::to_string(shape.line) + "\n";
  }
  void OnApertureSelect(int dcode, bool via_g54, int line) override {
    text += "S" + std::to_string(dcode) + (via_g54 ? " G54" : "") + " @" + std::to_string(line);
    text += "\n";
  }
  void OnOperation(const Operation& o) override {
    text += "O" + std::to_string(static_cast<int>(o.op)) + (o.op_in_block ? " in" : " modal") +
            (o.has_x ? " x" : "") + (o.has_y ? " y" : "") + " " + Exact(o.start) + " " +
            Exact(o.target) + " i" + std::to_string(static_cast<int>(o.interpolation)) + " " +
            Exact(o.centre) + (o.full_circle ? " full" : "") + " D" + std::to_string(o.dcode) +
            " " + std::to_string(o.raw_x) + "," + std::to_string(o.raw_y) + " @" +
            std::to_string(o.line) + " [" + std::string(o.text) + "]\n";
  }
  void OnRegion(const Contour& contour, Polarity /*polarity*/) override {
    text += "R" + Exact(contour.start) + " @" + std::to_string(contour.line);
    for (const Segment& segment : contour.segments) text += " " + Exact(segment.end);
    text += "\n";
  }
  void OnWarning(int line, std::string_view block, std::string_view message) override {
    text += "W@" + std::to_string(line) + " [" + std::string(block) + "] " + std::string(message) +
            "\n";
  }
  void OnEnd(EndReason reason, int line) override {
    text += "E" + std::to_string(static_cast<int>(reason)) + " @" + std::to_string(line) + "\n";
  }
};

// The input read by a reader of its own, given in pieces of `piece` bytes (the last one maybe
// shorter), into the sink; a GerberLimitError ends the transcript with its message.
inline void ReadInPieces(TranscriptSink& sink, std::string_view input, std::size_t piece,
                         const ReaderOptions& options = {}) {
  piece = std::max<std::size_t>(piece, 1);
  try {
    GerberReader reader(options, sink);
    for (std::size_t pos = 0; pos < input.size(); pos += piece) {
      reader.Feed(input.substr(pos, piece));
    }
    reader.Finish();
  } catch (const GerberLimitError& error) {
    sink.text += std::string("limit: ") + error.what() + "\n";
  }
}

inline std::string TranscriptInPieces(std::string_view input, std::size_t piece,
                                      const ReaderOptions& options = {}) {
  TranscriptSink sink;
  ReadInPieces(sink, input, piece, options);
  return sink.text;
}

}  // namespace vortaniq::rs274x::testing
