#include "rs274x/block_scanner.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "digits/digit_run.h"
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

// The first of "*", "%", LF and CR from p on, or end; eight bytes at a time where it can. All four
// lie below '+', above which are the digits, letters and signs that fill most words.
const char* FindStop(const char* p, const char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101U;
    constexpr std::uint64_t kHighs = 0x8080808080808080U;
    while (end - p >= 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, p, sizeof word);
      // 0x80 in the lowest byte below '+' (higher marks may be false: the borrow runs upwards).
      const std::uint64_t below = (word - kOnes * '+') & ~word & kHighs;
      if (below == 0) {
        p += 8;
        continue;
      }
      p += std::countr_zero(below) / 8;
      if (IsStop(*p)) return p;
      ++p;
    }
  }
  while (p != end && !IsStop(*p)) ++p;
  return p;
}

bool IsComment(std::string_view word) {
  return word.starts_with("G04") ||
         (word.starts_with("G4") && !(word.size() > 2 && digits::IsDigit(word[2])));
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

// A word that grows beyond the bound keeps its first bytes for the warning, however the input
// was cut into pieces.
void BlockScanner::Append(std::string_view piece) {
  if (overlong_) return;
  if (word_.size() + piece.size() > kMaxWordBytes) {
    overlong_ = true;
    if (word_.size() < kShownBlockBytes) {
      word_.append(piece.substr(0, kShownBlockBytes - word_.size()));
    }
    word_.resize(kShownBlockBytes);
    return;
  }
  word_.append(piece);
}

void BlockScanner::Percent() {
  if (in_extended_) {
    in_extended_ = false;
    handler_.ExtendedEnd(extended_line_);
  } else {
    in_extended_ = true;
    first_word_ = true;
    extended_line_ = line_;
  }
}

// The usual run of a file: data blocks the handler reads where they stand, and the line ends
// between them.
[[gnu::always_inline]] inline const char* BlockScanner::SkipWholeBlocks(const char* p,
                                                                        const char* end) {
  p = SkipBetweenWords(p, end);
  if (p == end || in_extended_) return p;
  return handler_.WholeDataBlocks(p, end, *this);
}

void BlockScanner::Feed(std::string_view bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p != end) {
    if (!in_word_) {
      p = SkipWholeBlocks(p, end);
      if (p == end) return;
      in_word_ = true;
      word_line_ = line_;
    }
    const char* const stop = FindStop(p, end);
    if (stop != end && *stop == '*' && word_.empty() && !overlong_) {
      // The whole word lies in this piece: it is given without a copy.
      const auto length = static_cast<std::size_t>(stop - p);
      if (length > kMaxWordBytes) {
        overlong_ = true;
        word_.assign(p, kShownBlockBytes);
        Deliver({}, true);
      } else {
        Deliver(std::string_view(p, length), true);
      }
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
      default:
        // A comment of an older file may hold a "%" ("G04 100% copper*"); anywhere else the
        // "%" ends the word without its "*", and the loop then takes it.
        if (!in_extended_ && IsComment(word_)) {
          Append("%");
          ++p;
        } else {
          Deliver(word_, false);
        }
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
