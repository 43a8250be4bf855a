#include "text/write_items.h"

#include <span>

namespace vortaniq {

namespace {

constexpr int kZoneWidth = 14;
// On the console a print zone must start before this column, or the line is ended instead.
constexpr int kLastZoneStart = 70;

// The text of a number or picture item, formatted here and written at once (never nested).
TextBuffer& Scratch() {
  thread_local TextBuffer scratch;
  scratch.Clear();
  return scratch;
}

}  // namespace

template <typename Value>
WriteItems& WriteItems::FreeFormItem(Value value) {
  if (gathering_ != nullptr) {
    AppendFreeForm(*gathering_, value);
    return Gathered();
  }
  TextBuffer& text = Scratch();
  AppendFreeForm(text, value);
  return Item(text.text());
}

WriteItems& WriteItems::Number(float value) { return FreeFormItem(value); }

WriteItems& WriteItems::IntegerNumber(std::int64_t value) { return FreeFormItem(value); }

// Picture items are written as they stand: the console's line-width rule does not apply to them.
WriteItems& WriteItems::PictureByTheRules(const vortaniq::Picture& picture,
                                          std::span<const PictureValue> items) {
  if (gathering_ != nullptr) {
    AppendPictureText(*gathering_, picture, items);
    return Gathered();
  }
  TextBuffer& text = Scratch();
  AppendPictureText(text, picture, items);
  destination_.Write(text.text());
  return *this;
}

WriteItems& WriteItems::NextZone() {
  const int column = destination_.Column();
  const int next_zone = (column / kZoneWidth + 1) * kZoneWidth;
  if (destination_.LineWidth() > 0 && next_zone >= kLastZoneStart) {
    destination_.LineEnd();
  } else {
    TextBuffer& blanks = Scratch();
    blanks.Append(static_cast<std::size_t>(next_zone - column), ' ');
    destination_.Write(blanks.text());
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
