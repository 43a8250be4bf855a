#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/text_destination.h"
#include "text/free_form.h"
#include "text/picture.h"

namespace vortaniq {

// Writes a sequence of items to a destination. Each call writes one item followed by the
// "continue" separator; NextZone() and EndLine() are the other two separators. On the console
// (a destination with a line width), a literal or number item that does not fit on the rest of
// the line starts a new line first, and a next zone that would begin at column 70 or later ends
// the line instead.
//
//   WriteItems(script).Text("CHANGE SIZE ").Number(4).Text(";").EndLine();
//
// It is the writer of every script line too, so it allocates nothing per item: a destination
// that gathers its bytes gets them appended to its buffer directly (inline, for the texts and
// line ends), and is told when an item finds the buffer full, so that it writes them out.
class WriteItems {
 public:
  explicit WriteItems(TextDestination& destination)
      : destination_(destination), gathering_(destination.Gathering()) {}

  WriteItems& Text(std::string_view literal) {
    if (gathering_ == nullptr) return Item(literal);
    gathering_->Append(literal);
    return Gathered();
  }
  WriteItems& Number(float value);
  template <std::integral T>
  WriteItems& Number(T value) {
    return IntegerNumber(static_cast<std::int64_t>(value));
  }
  WriteItems& Picture(const vortaniq::Picture& picture,
                      std::initializer_list<PictureValue> values) {
    return Picture(picture, std::span<const PictureValue>(values.begin(), values.size()));
  }
  WriteItems& Picture(const vortaniq::Picture& picture, std::span<const PictureValue> values) {
    if (gathering_ != nullptr && PutPictureInPlace(*gathering_, picture, values)) return Gathered();
    return PictureByTheRules(picture, values);
  }
  WriteItems& NextZone();
  WriteItems& EndLine() {
    if (gathering_ == nullptr) {
      destination_.LineEnd();
      return *this;
    }
    gathering_->Append("\r\n");
    return Gathered();
  }

 private:
  WriteItems& Gathered() {
    if (gathering_->Full()) destination_.Gathered();
    return *this;
  }
  WriteItems& IntegerNumber(std::int64_t value);
  WriteItems& PictureByTheRules(const vortaniq::Picture& picture,
                                std::span<const PictureValue> items);
  // A number item of either kind, as its free-form number.
  template <typename Value>
  WriteItems& FreeFormItem(Value value);
  WriteItems& Item(std::string_view text);

  TextDestination& destination_;
  TextBuffer* gathering_;
};

}  // namespace vortaniq
