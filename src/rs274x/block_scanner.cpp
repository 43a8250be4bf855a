#include "rs274x/block_scanner.h"

#include <array>

#include "rs274x/limits.h"

namespace vortaniq::rs274x {
namespace {

// The bytes that end the plain run of a word.
constexpr std::array<bool, 256> kStops = [] {
  std::array<bool, 256> stops{};
  stops['*'] = true;
  stops['%'] = true;
  stops['\n'] = true;
  stops['\r'] = true;
  return stops;
}();

bool IsStop(char c) { return kStops[static_cast<unsigned char>(c)]; }

// Blanks between words; NUL and Ctrl-Z pad the end of some older files.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v' || c == '\0' || c == '\x1a';
}

}  // namespace

void BlockScanner::Deliver(std::string_view text, bool terminated) {
  in_word_ = false;
  if (overlong_) {
    overlong_ = false;
    handler_.OverlongWord(word_, word_line_);
  } else if (in_extended_) {
    const bool first = first_word_;
    first_word_ = false;
    handler_.ExtendedWord(text, word_line_, first, terminated);
  } else {
    handler_.DataBlock(text, word_line_, terminated);
  }
  word_.clear();
}

void BlockScanner::Append(std::string_view piece) {
  if (overlong_) return;
  if (word_.size() + piece.size() > kMaxWordBytes) {
    overlong_ = true;
    word_.resize(std::min<std::size_t>(word_.size(), 200));
    return;
  }
  word_.append(piece);
}

void BlockScanner::Feed(std::string_view bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p != end) {
    if (!in_word_) {
      const char c = *p;
      if (c == '\n') {
        ++line_;
        ++p;
        continue;
      }
      if (IsSpace(c) || c == '*') {  // an empty word is nothing
        ++p;
        continue;
      }
      if (c == '%') {
        if (in_extended_) {
          in_extended_ = false;
          handler_.ExtendedEnd(extended_line_);
        } else {
          in_extended_ = true;
          first_word_ = true;
          extended_line_ = line_;
        }
        ++p;
        continue;
      }
      in_word_ = true;
      word_line_ = line_;
    }
    const char* stop = p;
    while (stop != end && !IsStop(*stop)) ++stop;
    if (stop != end && *stop == '*' && word_.empty() && !overlong_) {
      // The whole word lies in this piece: it is given without a copy.
      const auto length = static_cast<std::size_t>(stop - p);
      if (length > kMaxWordBytes) {
        overlong_ = true;
        word_.assign(p, 200);
      }
      Deliver(std::string_view(p, length), true);
      p = stop + 1;
      continue;
    }
    Append(std::string_view(p, static_cast<std::size_t>(stop - p)));
    if (stop == end) return;
    p = stop;
    switch (*p) {
      case '\n':
        ++line_;
        ++p;
        break;
      case '\r':
        ++p;
        break;
      case '*':
        Deliver(word_, true);
        ++p;
        break;
      default:  // '%' ends the word without its "*"; the loop then takes the '%'
        Deliver(word_, false);
        break;
    }
  }
}

bool BlockScanner::Finish() {
  if (in_word_) Deliver(word_, false);
  const bool open = in_extended_;
  in_extended_ = false;
  return open;
}

}  // namespace vortaniq::rs274x
