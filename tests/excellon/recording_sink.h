#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "excellon/drill_reader.h"
#include "excellon/event_log.h"
#include "support/temp_dir.h"
#include "support/warning_record.h"

namespace vortaniq::excellon::testing {

struct RecordedAttribute {
  std::string name;
  std::string value;
  int line;
};

// Every event a reader gives, kept as given, and in order in the log.
struct RecordingSink : EventLog, vortaniq::testing::WarningRecord {
  std::vector<ToolDefinition> tools;
  std::vector<Hit> hits;
  std::vector<Slot> slots;
  std::vector<RecordedAttribute> attributes;
  std::vector<EndReason> ends;
  int end_line = 0;

  void OnTool(const ToolDefinition& tool) override {
    EventLog::OnTool(tool);
    tools.push_back(tool);
  }
  void OnHit(const Hit& hit) override {
    EventLog::OnHit(hit);
    hits.push_back(hit);
  }
  void OnSlot(const Slot& slot) override {
    EventLog::OnSlot(slot);
    slots.push_back(slot);
  }
  void OnAttribute(const Attribute& attribute) override {
    EventLog::OnAttribute(attribute);
    attributes.push_back(
        {std::string(attribute.name), std::string(attribute.value), attribute.line});
  }
  void OnWarning(int line, std::string_view line_text, std::string_view message) override {
    EventLog::OnWarning(line, line_text, message);
    Record(line, line_text, message);
  }
  void OnEnd(EndReason reason, int line) override {
    EventLog::OnEnd(reason, line);
    ends.push_back(reason);
    end_line = line;
  }

  // Holes per tool number.
  [[nodiscard]] std::map<int, int> HitsPerTool() const {
    std::map<int, int> counts;
    for (const Hit& hit : hits) ++counts[hit.tool];
    return counts;
  }
};

inline RecordingSink ReadInPieces(std::string_view input, std::size_t piece,
                                  const ReaderOptions& options) {
  RecordingSink sink;
  DrillReader reader(options, sink);
  for (std::size_t pos = 0; pos < input.size(); pos += piece) reader.Feed(input.substr(pos, piece));
  reader.Finish();
  return sink;
}

// The events of a whole input, given in one piece; the same input given in one-byte pieces
// must give the same events.
inline RecordingSink Read(std::string_view input, const ReaderOptions& options = {}) {
  RecordingSink whole = ReadInPieces(input, input.size() + 1, options);
  EXPECT_EQ(whole.text, ReadInPieces(input, 1, options).text) << "fed in one-byte pieces";
  return whole;
}

// The events of a fixture file (tests/excellon/fixtures/<name>).
inline RecordingSink ReadFixture(const std::string& name, const ReaderOptions& options = {}) {
  const std::string path = std::string(VORTANIQ_EXCELLON_FIXTURES) + "/" + name;
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
  return Read(vortaniq::testing::TempDir::ReadFile(path), options);
}

inline void ExpectPoint(Point actual, Point expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace vortaniq::excellon::testing
