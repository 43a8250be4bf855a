#pragma once

#include <cstdint>
#include <vector>

#include "rs274x/geometry.h"
#include "rs274x/plot_events.h"

namespace vortaniq::rs274x {

// Passes plot events to the sink, or, inside a step-and-repeat block, keeps them and gives
// them once for every copy, shifted, when the block ends.
class EventRelay {
 public:
  explicit EventRelay(PlotSink& sink) : sink_(sink) {}

  void Select(int dcode, bool via_g54, int line);
  void Operate(const Operation& operation) {
    if (repeating_) {
      KeepOperation(operation);
    } else {
      sink_.OnOperation(operation);
    }
  }
  void Region(const Contour& contour, Polarity polarity);

  // Starts a block of columns x rows copies; copy (i, j) is shifted by i * column_step +
  // j * row_step (board vectors, mils).
  void BeginRepeat(std::int64_t columns, std::int64_t rows, Point column_step, Point row_step,
                   int line);
  // Gives the block's events for every copy, row by row, and ends the block.
  void EndRepeat();
  [[nodiscard]] bool repeating() const { return repeating_; }

 private:
  enum class Kind : unsigned char { kSelect, kOperate, kRegion };
  struct Item {
    Kind kind;
    std::uint32_t index;  // into selects_, operations_ or regions_
  };
  struct KeptSelect {
    int dcode;
    bool via_g54;
    int line;
  };
  struct KeptRegion {
    Point start;
    int line;
    Polarity polarity;
    std::uint32_t first_segment;
    std::uint32_t segment_count;
  };

  void Keep(Kind kind, std::size_t index, std::size_t weight, int line);
  void KeepOperation(const Operation& operation);
  void Replay(Point shift);

  PlotSink& sink_;
  bool repeating_ = false;
  std::int64_t columns_ = 1;
  std::int64_t rows_ = 1;
  Point column_step_;
  Point row_step_;
  std::size_t kept_weight_ = 0;  // events and segments kept
  std::vector<Item> items_;
  std::vector<KeptSelect> selects_;
  std::vector<Operation> operations_;
  std::vector<KeptRegion> regions_;
  std::vector<Segment> segments_;
  Contour scratch_;  // a kept contour, shifted
};

}  // namespace vortaniq::rs274x
