#include "text/write_items.h"

#include <span>

namespace vortaniq {

namespace {

constexpr int kZoneWidth = 14;
// On the console a print zone must start before this column, or the line is ended instead.
constexpr int kLastZoneStart = 70;

// The text of a number or picture item, formatted here and written at once (never nested).
std::string& Scratch() {
  thread_local std::string scratch;
  scratch.clear();
  return scratch;
}

}  // namespace

WriteItems& WriteItems::Text(std::string_view literal) {
  if (gathering_ == nullptr) return Item(literal);
  gathering_->append(literal);
  return *this;
}

template <typename Value>
WriteItems& WriteItems::FreeFormItem(Value value) {
  if (gathering_ != nullptr) {
    AppendFreeForm(*gathering_, value);
    return *this;
  }
  std::string& text = Scratch();
  AppendFreeForm(text, value);
  return Item(text);
}

WriteItems& WriteItems::Number(float value) { return FreeFormItem(value); }

WriteItems& WriteItems::IntegerNumber(std::int64_t value) { return FreeFormItem(value); }

// Picture items are written as they stand: the console's line-width rule does not apply to them.
WriteItems& WriteItems::Picture(const vortaniq::Picture& picture,
                                std::initializer_list<PictureValue> values) {
  const std::span<const PictureValue> items(values.begin(), values.size());
  // Pictures are gathered also where the destination has a line width.
  if (std::string* gathering = gathering_ != nullptr ? gathering_ : destination_.Gathering()) {
    AppendPictureText(*gathering, picture, items);
    destination_.Gathered();
  } else {
    std::string& text = Scratch();
    AppendPictureText(text, picture, items);
    destination_.Write(text);
  }
  return *this;
}

WriteItems& WriteItems::NextZone() {
  const int column = destination_.Column();
  const int next_zone = (column / kZoneWidth + 1) * kZoneWidth;
  if (destination_.LineWidth() > 0 && next_zone >= kLastZoneStart) {
    destination_.LineEnd();
  } else {
    std::string& blanks = Scratch();
    blanks.assign(static_cast<std::size_t>(next_zone - column), ' ');
    destination_.Write(blanks);
  }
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
