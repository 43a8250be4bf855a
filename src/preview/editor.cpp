#include "preview/editor.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace vortaniq::preview {
namespace {

constexpr std::string_view kOthers = "(other commands)";

}  // namespace

std::string WholeNumberText(double whole) {
  char text[400];  // the largest double has 309 digits
  std::snprintf(text, sizeof text, "%.0f", whole);
  return text;
}

void Editor::SetUnit(Unit unit) {
  previous_unit_ = unit_;
  unit_ = unit;
}

void Editor::RestorePreviousUnit() { std::swap(unit_, previous_unit_); }

// A layer's number rounded, halves away from zero, as the editor takes it; checked against the
// layers before it becomes an int, so that no number beyond an int's range wraps to a layer.
void Editor::SelectLayer(double number, std::string_view command) {
  const double rounded = std::round(number);
  if (rounded >= 1.0 && rounded <= kLastLayer && layers_.Exists(static_cast<int>(rounded))) {
    layer_ = static_cast<int>(rounded);
  } else {
    Count(std::string(command) + " " + WholeNumberText(rounded) + " (no such layer)");
  }
}

// A layer by its name, in any case.
void Editor::SelectLayerNamed(std::string_view name, std::string_view command) {
  if (const std::optional<int> found = layers_.Find(name)) {
    layer_ = *found;
  } else {
    Count(std::string(command) + " " + std::string(name) + " (no such layer)");
  }
}

void Editor::Count(std::string what) {
  for (NotDrawn& entry : not_drawn_) {
    if (entry.what == what) {
      ++entry.count;
      return;
    }
  }
  if (not_drawn_.size() + 1 >= kMostNotDrawnKinds) {
    if (not_drawn_.size() + 1 == kMostNotDrawnKinds)
      not_drawn_.push_back({std::string(kOthers), 0});
    ++not_drawn_.back().count;
    return;
  }
  not_drawn_.push_back({std::move(what), 1});
}

}  // namespace vortaniq::preview
