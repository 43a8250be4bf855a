#include "text/write_items.h"

#include <span>

namespace vortaniq {

namespace {

constexpr int kZoneWidth = 14;
// On the console a print zone must start before this column, or the line is ended instead.
constexpr int kLastZoneStart = 70;

}  // namespace

WriteItems& WriteItems::Text(std::string_view literal) { return Item(literal); }

WriteItems& WriteItems::Number(float value) {
  scratch_.clear();
  AppendFreeForm(scratch_, value);
  return Item(scratch_);
}

// Picture items are written as they stand: the console's line-width rule does not apply to them.
WriteItems& WriteItems::Picture(const vortaniq::Picture& picture,
                                std::initializer_list<PictureValue> values) {
  scratch_.clear();
  AppendPictureText(scratch_, picture,
                    std::span<const PictureValue>(values.begin(), values.size()));
  destination_.Write(scratch_);
  return *this;
}

WriteItems& WriteItems::NextZone() {
  const int column = destination_.Column();
  const int next_zone = (column / kZoneWidth + 1) * kZoneWidth;
  if (destination_.LineWidth() > 0 && next_zone >= kLastZoneStart) {
    destination_.LineEnd();
  } else {
    scratch_.assign(static_cast<std::size_t>(next_zone - column), ' ');
    destination_.Write(scratch_);
  }
  return *this;
}

WriteItems& WriteItems::EndLine() {
  destination_.LineEnd();
  return *this;
}

WriteItems& WriteItems::Item(std::string_view text) {
  const int width = destination_.LineWidth();
  if (width > 0) {
    const int column = destination_.Column();
    const int left = width - column;
    if (column != 0 && (left < 0 || text.size() > static_cast<std::size_t>(left))) {
      destination_.LineEnd();
    }
  }
  destination_.Write(text);
  return *this;
}

}  // namespace vortaniq
