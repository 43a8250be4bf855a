#pragma once

#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

namespace vortaniq {

// Bytes gathered in memory a few at a time, as scripts are written: appending is inline, and the
// bytes move only when they outgrow the capacity. The owner of a buffer that is written out in
// pieces empties it once it is full (holds `full_at` bytes or more); a writer appends without
// asking and tells the owner when it finds the buffer full.
class TextBuffer {
 public:
  static constexpr std::size_t kSmallCapacity = 256;
  static constexpr std::size_t kNeverFull = std::numeric_limits<std::size_t>::max();

  explicit TextBuffer(std::size_t capacity = kSmallCapacity, std::size_t full_at = kNeverFull);

  void Append(std::string_view text) { std::memcpy(Extend(text.size()), text.data(), text.size()); }
  void Append(char c) { *Extend(1) = c; }
  void Append(std::size_t count, char c) { std::memset(Extend(count), c, count); }
  // `count` more bytes at the end, not yet written: the caller writes every one of them.
  char* Extend(std::size_t count) {
    if (count > capacity_ - size_) Grow(count);
    char* const at = bytes_.get() + size_;
    size_ += count;
    return at;
  }
  // Drops the bytes from `size` on.
  void Truncate(std::size_t size) { size_ = size; }
  void Clear() { size_ = 0; }

  [[nodiscard]] std::string_view text() const { return {bytes_.get(), size_}; }
  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  [[nodiscard]] bool Full() const { return size_ >= full_at_; }

 private:
  void Grow(std::size_t count);

  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_;
  std::size_t full_at_;
};

}  // namespace vortaniq
