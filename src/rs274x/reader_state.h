#pragma once

#include <cstdint>
#include <string_view>

#include "rs274x/aperture_table.h"
#include "rs274x/block_scanner.h"
#include "rs274x/coordinate_conversion.h"
#include "rs274x/event_relay.h"
#include "rs274x/image_transform.h"
#include "rs274x/plot_events.h"
#include "rs274x/reader_options.h"
#include "rs274x/warner.h"

namespace vortaniq::rs274x {

// The reader behind GerberReader: the graphics state of the file, changed block by block.
// Data blocks are read in data_block.cpp, plotting in plotting.h and plotting.cpp, extended
// commands in extended_commands.cpp.
class ReaderState final : public BlockHandler {
 public:
  ReaderState(const ReaderOptions& options, PlotSink& sink);

  void Feed(std::string_view bytes) { scanner_.Feed(bytes); }
  void Finish();
  [[nodiscard]] const ApertureShape* Aperture(int dcode) const { return table_.Find(dcode); }

  void DataBlock(std::string_view text, int line, bool terminated) override;
  const char* WholeDataBlocks(const char* p, const char* end, BlockScanner& scanner) override;
  void ExtendedWord(std::string_view text, int line, bool first, bool terminated) override;
  void ExtendedEnd(int line) override;
  void OverlongWord(std::string_view start, int line) override;

 private:
  // What one data block carries besides its G codes.
  struct BlockFields {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t i = 0;
    std::int64_t j = 0;
    bool has_x = false;
    bool has_y = false;
    bool has_i = false;
    bool has_j = false;
    bool g54 = false;
    int op = 0;  // 1..3 when the block carries D01..D03
    int m = -1;  // the M code, -1 for none
  };
  // The point a block moves to: the file's coordinate integers, and the point in mils before the
  // image transforms.
  struct Target {
    std::int64_t raw_x = 0;
    std::int64_t raw_y = 0;
    Point point;
  };
  // What an operation takes from its block besides the target: the D code, and which
  // coordinates the block carried. Small, so that it goes by value.
  struct OperationCode {
    OpCode op = OpCode::kMove;
    bool op_in_block = false;
    bool has_x = false;
    bool has_y = false;
  };
  enum class QuadrantMode : unsigned char { kUnset, kSingle, kMulti };
  enum class ExtendedMode : unsigned char { kNone, kMacro, kParameters };

  // data_block.cpp
  // The fields of the usual block, "X..Y..D01" (D02, D03; either coordinate or the D code left
  // out), read from p on without a side effect, with kUsualBlockRoom bytes readable: where they
  // end, nullptr for anything else (which ReadFields then takes).
  [[nodiscard]] const char* ReadUsualFields(const char* p, const char* end,
                                            BlockFields& fields) const;
  // Any block; false when it is ignored (after a warning).
  bool ReadFields(std::string_view text, int line, BlockFields& fields);
  bool ReadCoordinate(const char*& p, const char* end, int total_digits, int decimal_digits,
                      std::int64_t& value, int line, std::string_view text);
  void GCode(int code, int line, std::string_view text);
  void DCode(int code, BlockFields& fields, int line, std::string_view text);
  // One block of WholeDataBlocks: past its "*", nullptr to leave it to the scanner.
  const char* WholeDataBlock(const char* p, const char* end, int line);
  // "D10" and "G54D10", whole from p on and ended by "*": past the "*", nullptr for any other
  // block.
  const char* WholeSelection(const char* p, const char* end, int line);
  void Execute(BlockFields& fields, int line, std::string_view text);
  // The D01, D02 or D03 of a block with coordinates or a D code.
  void ExecuteOperation(const BlockFields& fields, int line, std::string_view text);
  void SelectAperture(int dcode, bool via_g54, int line, std::string_view text);
  void End(EndReason reason, int line, std::string_view text);

  // plotting.h: the usual linear operation, inlined where blocks are read
  void Plot(OpCode op, bool op_in_block, const BlockFields& fields, int line,
            std::string_view text);
  [[nodiscard]] Target TargetOf(const BlockFields& fields, int line) const;
  [[nodiscard]] Interpolation BoardInterpolation() const;
  void MoveTo(const Target& target, Point board_target);
  // The operation given to the sink, and the current point moved to its target.
  void Operate(OperationCode code, const Target& target, Point board_target, Point board_centre,
               bool full_circle, int line, std::string_view text);

  // plotting.cpp: any operation in a region or in a circular mode (G02, G03), where a draw is an
  // arc. The block's fields come as values (i and j: the arc's centre offset as written), which
  // lets the usual block keep them in registers.
  void PlotArcOrContour(OperationCode code, std::int64_t i, std::int64_t j, const Target& target,
                        int line, std::string_view text);
  void RegionStep(OpCode op, const Segment& segment, int line, std::string_view text);
  void CloseContour(int line);
  struct ResolvedArc {
    Point centre;  // file frame
    bool full_circle = false;
  };
  ResolvedArc ResolveArc(Point target, std::int64_t i, std::int64_t j, int line,
                         std::string_view text);

  // extended_commands.cpp
  void Parameter(std::string_view word, int line);
  void FormatStatement(std::string_view word, int line);
  void StepAndRepeat(std::string_view word, int line);
  void ImageParameter(std::string_view word, int line);
  void ApertureTransformParameter(std::string_view word, int line);

  void Warn(int line, std::string_view text, std::string_view message) const {
    warner_.Warn(line, text, message);
  }
  void WarnOnce(bool& warned, int line, std::string_view text, std::string_view message) {
    if (warned) return;
    warned = true;
    Warn(line, text, message);
  }
  void UpdateConversions();
  void UpdateApertureMatrix();

  ReaderOptions options_;
  PlotSink& sink_;
  Warner warner_;
  BlockScanner scanner_;
  ApertureTable table_;
  EventRelay relay_;
  ImageTransform image_;

  // The coordinate format.
  CoordinateFormat format_;
  int y_integer_digits_ = 2;
  int y_decimal_digits_ = 4;
  // The digits of a coordinate with none left out, x and y.
  int x_digits_ = 6;
  int y_digits_ = 6;
  bool format_given_ = false;  // %FS came: the inch divisor of the options no longer holds
  CoordinateConversion x_conversion_;
  CoordinateConversion y_conversion_;

  // The graphics state.
  Interpolation interpolation_ = Interpolation::kLinear;
  QuadrantMode quadrant_ = QuadrantMode::kUnset;
  // The polarity, the aperture and its transforms are kept in the operation given next; each
  // block fills in only what it changes.
  Operation operation_;
  int last_op_ = 0;
  Point file_point_;   // the current point before the image transforms
  Point board_point_;  // and after them
  std::int64_t raw_x_ = 0;
  std::int64_t raw_y_ = 0;

  bool in_region_ = false;
  bool contour_open_ = false;
  Contour contour_;

  ExtendedMode extended_ = ExtendedMode::kNone;
  bool ended_ = false;
  bool warned_after_end_ = false;
  bool warned_modal_start_ = false;
  bool warned_no_aperture_ = false;
  bool warned_quadrant_ = false;
  bool warned_elliptic_arc_ = false;
};

}  // namespace vortaniq::rs274x
