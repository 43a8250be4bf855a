#pragma once

#include <string>
#include <string_view>

namespace vortaniq::excellon {

class LineHandler {
 public:
  virtual ~LineHandler() = default;
  // One line without its line end (CR LF, LF or CR alone), numbered from 1; an overlong line is
  // given with its first kMaxLineBytes bytes.
  virtual void Line(std::string_view text, int line, bool overlong) = 0;
};

// Cuts a byte stream, given in pieces of any size, into lines, keeping at most kMaxLineBytes of
// one line.
class LineAssembler {
 public:
  explicit LineAssembler(LineHandler& handler) : handler_(handler) {}

  void Feed(std::string_view bytes);
  // The end of the input: a line without a line end is given.
  void Finish();

 private:
  void Append(std::string_view piece);
  void Deliver(std::string_view text);

  LineHandler& handler_;
  std::string line_;  // a line split by a piece boundary
  int line_number_ = 1;
  bool overlong_ = false;
  bool after_cr_ = false;  // the piece before ended in CR: an LF at the start of this one is its
};

}  // namespace vortaniq::excellon
