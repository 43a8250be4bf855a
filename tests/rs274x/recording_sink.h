#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "rs274x/gerber_reader.h"
#include "rs274x/plot_events.h"
#include "support/temp_dir.h"
#include "support/warning_record.h"

namespace vortaniq::rs274x::testing {

struct Selection {
  int dcode;
  bool via_g54;
  int line;
};

struct RecordedRegion {
  Contour contour;
  Polarity polarity;
};

// Every event a reader gives, in the order given (`order` names them: 'A' definition,
// 'S' selection, 'O' operation, 'R' region, 'W' warning, 'E' end).
struct RecordingSink : PlotSink, vortaniq::testing::WarningRecord {
  std::string order;
  std::vector<ApertureShape> definitions;
  std::vector<Selection> selections;
  std::vector<Operation> operations;
  std::vector<RecordedRegion> regions;
  std::vector<EndReason> ends;
  int end_line = 0;

  void OnApertureDefined(const ApertureShape& shape) override {
    order += 'A';
    definitions.push_back(shape);
  }
  void OnApertureSelect(int dcode, bool via_g54, int line) override {
    order += 'S';
    selections.push_back({dcode, via_g54, line});
  }
  void OnOperation(const Operation& operation) override {
    order += 'O';
    operations.push_back(operation);
  }
  void OnRegion(const Contour& contour, Polarity polarity) override {
    order += 'R';
    regions.push_back({contour, polarity});
  }
  void OnWarning(int line, std::string_view text, std::string_view message) override {
    order += 'W';
    Record(line, text, message);
  }
  void OnEnd(EndReason reason, int line) override {
    order += 'E';
    ends.push_back(reason);
    end_line = line;
  }
};

// The events of a whole input, given in one piece.
inline RecordingSink Read(std::string_view input, const ReaderOptions& options = {}) {
  RecordingSink sink;
  GerberReader reader(options, sink);
  reader.Feed(input);
  reader.Finish();
  return sink;
}

inline std::string FixtureText(const std::string& name) {
  const std::string path = std::string(VORTANIQ_FIXTURES) + "/rs274x/" + name;
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
  return vortaniq::testing::TempDir::ReadFile(path);
}

// The events of a fixture file (tests/fixtures/rs274x/<name>).
inline RecordingSink ReadFixture(const std::string& name, const ReaderOptions& options = {}) {
  return Read(FixtureText(name), options);
}

inline void ExpectPoint(Point actual, Point expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace vortaniq::rs274x::testing
