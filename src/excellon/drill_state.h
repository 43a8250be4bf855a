#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "excellon/drill_events.h"
#include "excellon/line_assembler.h"
#include "excellon/reader_options.h"

namespace vortaniq::excellon {

// One letter and the number behind it ("X", "-0.5"; "M", "30").
struct Word {
  char letter = 0;
  std::string_view number;
};

// The coordinates of one part of a line: the point of a hit, the two ends of a G85 slot, the
// steps of a repeat, a G93 zero.
struct Coordinates {
  std::optional<double> x;  // mils
  std::optional<double> y;
  [[nodiscard]] bool empty() const { return !x && !y; }
};

// What the reader knows between lines: the header or the body, the format, the tools, the
// current point, drilling or routing.
class DrillState final : public LineHandler {
 public:
  DrillState(const ReaderOptions& options, DrillSink& sink);

  void Feed(std::string_view bytes);
  void Finish();
  void Line(std::string_view text, int line, bool overlong) override;

 private:
  enum class Section : unsigned char { kBody, kHeader };
  enum class Motion : unsigned char { kRapid, kLinear, kArc };  // G00, G01, G02/G03

  void ReadLine(std::string_view text, bool overlong);
  // comments.cpp: a ";" line; attributes and Altium's and KiCad's digits.
  void Comment(std::string_view comment);
  // header_commands.cpp: a line of words with commas or of more than one letter ("INCH,LZ",
  // "FMAT,2", "ICI,ON", "M47,text"); false when the line is not one.
  bool KeywordLine(std::string_view text);
  void UnitsLine(std::string_view fields);
  // word_line.cpp: a line of letters with numbers ("T01C0.8", "X1Y2G85X3Y4", "M30").
  struct LineParts;
  void WordLine(std::string_view text);
  bool SplitWords(std::string_view text);
  bool ReadWords(LineParts& parts);
  bool ReadToolWords(std::size_t& k, LineParts& parts);
  bool ReadCoordinateWord(const Word& word, Coordinates& into);
  void GCode(std::int64_t code, LineParts& parts);
  void MCode(std::int64_t code, LineParts& parts);
  void Apply(const LineParts& parts);

  void EndHeader();
  // A line of the body met in the header: the header ends there, with one warning.
  void LeaveHeaderUnclosed();
  void DeclareUnits(Units units);
  void SetDigits(Digits digits);
  void DefineTool(int number, std::string_view diameter);
  void ResolvePendingTools();
  void SelectTool(int number);
  double Diameter(int tool);

  Point Resolve(const Coordinates& coordinates, Point from) const;
  bool OnBoard(Point p);
  void DrillHit(Point at);
  void Repeat(std::int64_t count, const Coordinates& step);
  void Cut(Point start, Point end, SlotKind kind);
  void End(EndReason reason);

  void Warn(std::string_view message) const;
  [[nodiscard]] Digits CurrentDigits() const;

  DrillSink& sink_;
  LineAssembler lines_;
  DrillFormat format_;
  Section section_ = Section::kBody;
  bool units_declared_ = false;
  bool incremental_ = false;
  bool routing_ = false;  // G00/G01/G02/G03 until G05
  Motion motion_ = Motion::kRapid;
  bool tool_down_ = false;  // M15 until M16/M17
  bool ended_ = false;
  bool warned_unclosed_header_ = false;
  int tool_ = 0;
  Point at_;    // the current point, in the file's frame (before the zero set)
  Point zero_;  // G93
  std::int64_t repeated_hits_ = 0;
  std::map<int, double> tools_;  // T number -> diameter, mils
  // Tools defined before the file stated its units: their diameter read both ways, mils.
  struct PendingTool {
    double inch = 0.0;
    double millimetre = 0.0;
    int line = 0;
  };
  std::map<int, PendingTool> pending_tools_;
  std::set<int> warned_tools_;  // tools without a diameter, warned once each
  std::vector<Word> words_;     // the words of the line being read
  std::string uncommented_;     // the line without its "(...)" comments
  // The line being read, for warnings.
  std::string_view line_text_;
  int line_ = 0;
};

}  // namespace vortaniq::excellon
