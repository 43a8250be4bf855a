#include "excellon/line_assembler.h"

#include "excellon/limits.h"

namespace vortaniq::excellon {

void LineAssembler::Feed(std::string_view bytes) {
  std::size_t pos = 0;
  if (after_cr_ && !bytes.empty()) {
    after_cr_ = false;
    if (bytes.front() == '\n') pos = 1;
  }
  while (pos < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
      Append(bytes.substr(pos));
      return;
    }
    const std::string_view piece = bytes.substr(pos, end - pos);
    if (line_.empty() && !overlong_) {
      overlong_ = piece.size() > kMaxLineBytes;
      Deliver(piece.substr(0, kMaxLineBytes));
    } else {
      Append(piece);
      Deliver(line_);
    }
    pos = end + 1;
    if (bytes[end] == '\r') {
      if (pos == bytes.size()) {
        after_cr_ = true;
      } else if (bytes[pos] == '\n') {
        ++pos;
      }
    }
  }
}

void LineAssembler::Finish() {
  if (!line_.empty() || overlong_) Deliver(line_);
}

void LineAssembler::Append(std::string_view piece) {
  const std::size_t room = kMaxLineBytes - line_.size();
  if (piece.size() > room) overlong_ = true;
  line_.append(piece.substr(0, room));
}

void LineAssembler::Deliver(std::string_view text) {
  handler_.Line(text, line_number_, overlong_);
  ++line_number_;
  line_.clear();
  overlong_ = false;
}

}  // namespace vortaniq::excellon
