#include "platform/text_buffer.h"

#include <algorithm>

namespace vortaniq {

TextBuffer::TextBuffer(std::size_t capacity, std::size_t full_at)
    : bytes_(std::make_unique_for_overwrite<char[]>(std::max<std::size_t>(capacity, 1))),
      capacity_(std::max<std::size_t>(capacity, 1)),
      full_at_(full_at) {}

void TextBuffer::Grow(std::size_t count) {
  const std::size_t capacity = std::max(2 * capacity_, size_ + count);
  std::unique_ptr<char[]> bytes = std::make_unique_for_overwrite<char[]>(capacity);
  std::memcpy(bytes.get(), bytes_.get(), size_);
  bytes_ = std::move(bytes);
  capacity_ = capacity;
}

}  // namespace vortaniq
