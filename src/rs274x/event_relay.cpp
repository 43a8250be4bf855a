#include "rs274x/event_relay.h"

#include <string>

#include "rs274x/gerber_limit_error.h"
#include "rs274x/limits.h"
#include "rs274x/rotation.h"

namespace vortaniq::rs274x {

void EventRelay::Keep(Kind kind, std::size_t index, std::size_t weight, int line) {
  kept_weight_ += weight;
  const auto copies = static_cast<std::uint64_t>(columns_ * rows_);
  if (kept_weight_ > kMaxStepRepeatItems) {
    throw GerberLimitError(line, "step and repeat block of more than " +
                                     std::to_string(kMaxStepRepeatItems) + " events");
  }
  if (kept_weight_ * copies > kMaxStepRepeatReplay) {
    throw GerberLimitError(line, "step and repeat block that would give more than " +
                                     std::to_string(kMaxStepRepeatReplay) + " events");
  }
  items_.push_back({kind, static_cast<std::uint32_t>(index)});
}

void EventRelay::Select(int dcode, bool via_g54, int line) {
  if (!repeating_) {
    sink_.OnApertureSelect(dcode, via_g54, line);
    return;
  }
  Keep(Kind::kSelect, selects_.size(), 1, line);
  selects_.push_back({dcode, via_g54, line});
}

void EventRelay::KeepOperation(const Operation& operation) {
  Keep(Kind::kOperate, operations_.size(), 1, operation.line);
  operations_.push_back(operation);
  operations_.back().text = {};  // the block is gone when the copies are replayed
}

void EventRelay::Region(const Contour& contour, Polarity polarity) {
  if (!repeating_) {
    sink_.OnRegion(contour, polarity);
    return;
  }
  Keep(Kind::kRegion, regions_.size(), 1 + contour.segments.size(), contour.line);
  regions_.push_back({contour.start, contour.line, polarity,
                      static_cast<std::uint32_t>(segments_.size()),
                      static_cast<std::uint32_t>(contour.segments.size())});
  segments_.insert(segments_.end(), contour.segments.begin(), contour.segments.end());
}

void EventRelay::BeginRepeat(std::int64_t columns, std::int64_t rows, Point column_step,
                             Point row_step, int line) {
  if (repeating_) EndRepeat();
  if (columns < 1 || rows < 1 || columns > kMaxStepRepeatCopies ||
      rows > kMaxStepRepeatCopies / columns) {
    throw GerberLimitError(
        line, "step and repeat of more than " + std::to_string(kMaxStepRepeatCopies) + " copies");
  }
  repeating_ = true;
  columns_ = columns;
  rows_ = rows;
  column_step_ = column_step;
  row_step_ = row_step;
}

void EventRelay::Replay(Point shift) {
  // The first copy keeps its points exactly as they came (adding zero would turn -0 into 0).
  const auto moved = [shift](Point p) { return shift == Point{} ? p : p + shift; };
  for (const Item& item : items_) {
    switch (item.kind) {
      case Kind::kSelect: {
        const KeptSelect& select = selects_[item.index];
        sink_.OnApertureSelect(select.dcode, select.via_g54, select.line);
        break;
      }
      case Kind::kOperate: {
        Operation operation = operations_[item.index];
        operation.start = moved(operation.start);
        operation.target = moved(operation.target);
        operation.centre = moved(operation.centre);
        sink_.OnOperation(operation);
        break;
      }
      case Kind::kRegion: {
        const KeptRegion& region = regions_[item.index];
        scratch_.start = moved(region.start);
        scratch_.line = region.line;
        scratch_.segments.clear();
        for (std::uint32_t k = 0; k < region.segment_count; ++k) {
          Segment segment = segments_[region.first_segment + k];
          segment.end = moved(segment.end);
          segment.centre = moved(segment.centre);
          scratch_.segments.push_back(segment);
        }
        sink_.OnRegion(scratch_, region.polarity);
        break;
      }
    }
  }
}

void EventRelay::EndRepeat() {
  if (!repeating_) return;
  repeating_ = false;
  for (std::int64_t row = 0; row < rows_; ++row) {
    for (std::int64_t column = 0; column < columns_; ++column) {
      const auto i = static_cast<double>(column);
      const auto j = static_cast<double>(row);
      Replay(i * column_step_ + j * row_step_);
    }
  }
  items_.clear();
  selects_.clear();
  operations_.clear();
  regions_.clear();
  segments_.clear();
  kept_weight_ = 0;
  columns_ = rows_ = 1;
}

}  // namespace vortaniq::rs274x
