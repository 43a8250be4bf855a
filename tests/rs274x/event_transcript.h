#pragma once

// Every event of a reader with every value it carries, recorded so that two readings of one
// input can be compared: the input given whole and in pieces. A TextRecord writes the events
// down, each value to its last bit (the tests, which show the difference); a DigestRecord folds
// them into a number (the fuzz target, whose inputs may give millions of events). Standard
// library only, so that the fuzz target can use it without GoogleTest.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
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

// One line for each event: its letter, then each value named.
struct TextRecord {
  std::string text;

  void Event(char kind) {
    if (!text.empty()) text += '\n';
    text += kind;
  }
  void Integer(const char* name, std::int64_t value) { Named(name, std::to_string(value)); }
  void Real(const char* name, double value) { Named(name, Exact(value)); }
  void Place(const char* name, Point p) { Named(name, Exact(p.x) + "," + Exact(p.y)); }
  void Bytes(const char* name, std::string_view value) {
    Named(name, "[" + std::string(value) + "]");
  }

 private:
  void Named(const char* name, const std::string& value) {
    text += ' ';
    text += name;
    text += '=';
    text += value;
  }
};

// The events folded into a number, in the order given, and their count.
struct DigestRecord {
  std::uint64_t digest = 0xcbf29ce484222325U;
  std::uint64_t events = 0;

  void Event(char kind) {
    ++events;
    Mix(static_cast<unsigned char>(kind));
  }
  void Integer(const char* /*name*/, std::int64_t value) { Mix(static_cast<std::uint64_t>(value)); }
  void Real(const char* /*name*/, double value) { Mix(std::bit_cast<std::uint64_t>(value)); }
  void Place(const char* name, Point p) {
    Real(name, p.x);
    Real(name, p.y);
  }
  void Bytes(const char* /*name*/, std::string_view value) {
    Mix(value.size());
    for (const char c : value) Mix(static_cast<unsigned char>(c));
  }
  friend bool operator==(const DigestRecord&, const DigestRecord&) = default;

 private:
  void Mix(std::uint64_t word) { digest = (digest ^ word) * 0x100000001b3U; }
};

// A sink that records every event, and every value of it, in a Record.
template <typename Record>
struct EventRecorder : PlotSink {
  Record record;

  void OnApertureDefined(const ApertureShape& shape) override {
    record.Event('A');
    record.Integer("D", shape.dcode);
    record.Real("size_x", shape.size_x);
    record.Real("size_y", shape.size_y);
    record.Integer("primitives", static_cast<std::int64_t>(shape.primitives.size()));
    record.Integer("line", shape.line);
  }
  void OnApertureSelect(int dcode, bool via_g54, int line) override {
    record.Event('S');
    record.Integer("D", dcode);
    record.Integer("g54", via_g54);
    record.Integer("line", line);
  }
  void OnOperation(const Operation& o) override {
    record.Event('O');
    record.Integer("op", static_cast<int>(o.op));
    record.Integer("in_block", o.op_in_block);
    record.Integer("has_x", o.has_x);
    record.Integer("has_y", o.has_y);
    record.Place("start", o.start);
    record.Place("target", o.target);
    record.Integer("interpolation", static_cast<int>(o.interpolation));
    record.Place("centre", o.centre);
    record.Integer("full_circle", o.full_circle);
    record.Integer("polarity", static_cast<int>(o.polarity));
    record.Integer("D", o.dcode);
    record.Real("matrix_xx", o.aperture_matrix.xx);
    record.Real("matrix_xy", o.aperture_matrix.xy);
    record.Real("matrix_yx", o.aperture_matrix.yx);
    record.Real("matrix_yy", o.aperture_matrix.yy);
    record.Integer("raw_x", o.raw_x);
    record.Integer("raw_y", o.raw_y);
    record.Integer("line", o.line);
    record.Bytes("text", o.text);
  }
  void OnRegion(const Contour& contour, Polarity polarity) override {
    record.Event('R');
    record.Integer("polarity", static_cast<int>(polarity));
    record.Place("start", contour.start);
    for (const Segment& segment : contour.segments) {
      record.Place("to", segment.end);
      record.Integer("interpolation", static_cast<int>(segment.interpolation));
      record.Place("centre", segment.centre);
      record.Integer("full_circle", segment.full_circle);
    }
    record.Integer("line", contour.line);
  }
  void OnWarning(int line, std::string_view block, std::string_view message) override {
    record.Event('W');
    record.Integer("line", line);
    record.Bytes("block", block);
    record.Bytes("message", message);
  }
  void OnEnd(EndReason reason, int line) override {
    record.Event('E');
    record.Integer("reason", static_cast<int>(reason));
    record.Integer("line", line);
  }
};

// The input read by a reader of its own into the sink, given in pieces of `piece` bytes (the
// last one maybe shorter); a GerberLimitError is recorded as the last event, with its message.
template <typename Record>
void ReadInPieces(EventRecorder<Record>& sink, std::string_view input, std::size_t piece,
                  const ReaderOptions& options = {}) {
  piece = std::max<std::size_t>(piece, 1);
  try {
    GerberReader reader(options, sink);
    for (std::size_t pos = 0; pos < input.size(); pos += piece) {
      reader.Feed(input.substr(pos, piece));
    }
    reader.Finish();
  } catch (const GerberLimitError& error) {
    sink.record.Event('L');
    sink.record.Bytes("limit", error.what());
  }
}

// The events of the input as text, the input given in pieces of `piece` bytes.
inline std::string TranscriptInPieces(std::string_view input, std::size_t piece,
                                      const ReaderOptions& options = {}) {
  EventRecorder<TextRecord> sink;
  ReadInPieces(sink, input, piece, options);
  return sink.record.text;
}

}  // namespace vortaniq::rs274x::testing
