#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vortaniq::rs274x {

class BlockScanner;

// How bytes are read: each checked against the end of the text, or none, as the caller has made
// sure that enough are readable ahead.
enum class Room : unsigned char { kChecked, kAhead };

// What the scanner finds: data blocks ("...*" outside "%...%") and the words of extended
// commands ("%word*word*%"), without their "*" and without line ends.
class BlockHandler {
 public:
  virtual ~BlockHandler() = default;
  // `terminated` is false for a word that a "%" or the end of the input cut short.
  virtual void DataBlock(std::string_view text, int line, bool terminated) = 0;
  // Offered first at the start of every data block, with the bytes from there to the end of the
  // piece: the handler may read the run of blocks that starts there whole, each where it stands,
  // as if DataBlock had been given its word, and what lies between them with
  // scanner.SkipBetweenWords. It returns where it stops: at a block it leaves to the scanner, in
  // a "%" command, or at end.
  virtual const char* WholeDataBlocks(const char* p, const char* /*end*/,
                                      BlockScanner& /*scanner*/) {
    return p;
  }
  // `first` marks the first word of a "%...%" command.
  virtual void ExtendedWord(std::string_view text, int line, bool first, bool terminated) = 0;
  // The "%" that closes an extended command (line: where the command began).
  virtual void ExtendedEnd(int line) = 0;
  // A word longer than kMaxWordBytes, skipped; `start` is its beginning.
  virtual void OverlongWord(std::string_view start, int line) = 0;
};

// Splits a byte stream, given in pieces of any size, into words. Line ends and blanks before a
// word are skipped; line ends inside a word are dropped; lines are counted from 1.
class BlockScanner {
 public:
  explicit BlockScanner(BlockHandler& handler) : handler_(handler) {}

  void Feed(std::string_view bytes);
  // The end of the input: a word left open is given, unterminated. True when a "%" command was
  // left open (its line in open_extended_line()).
  bool Finish();

  [[nodiscard]] int line() const { return line_; }
  [[nodiscard]] int open_extended_line() const { return extended_line_; }
  [[nodiscard]] bool in_extended() const { return in_extended_; }

  // The first byte from p on that starts a word, or end; line ends and "%" signs on the way are
  // counted and taken. Room::kAhead: three bytes from p on are readable.
  template <Room kRoom = Room::kChecked>
  const char* SkipBetweenWords(const char* p, const char* end);

 private:
  // What a byte between words does. Blanks are skipped, and so is a "*" (an empty word is
  // nothing); NUL and Ctrl-Z pad the end of some older files.
  enum class Between : unsigned char { kWordStart, kSkipped, kLineFeed, kPercent };
  static constexpr std::array<Between, 256> kBetween = [] {
    std::array<Between, 256> between{};
    for (const char c : {' ', '\t', '\r', '\f', '\v', '\0', '\x1a', '*'}) {
      between[static_cast<unsigned char>(c)] = Between::kSkipped;
    }
    between['\n'] = Between::kLineFeed;
    between['%'] = Between::kPercent;
    return between;
  }();

  // The "%" that opens or closes an extended command.
  void Percent();
  // The first byte from p on that starts a word the handler does not take whole, or end.
  const char* SkipWholeBlocks(const char* p, const char* end);
  void Deliver(std::string_view text, bool terminated);
  void Append(std::string_view piece);

  BlockHandler& handler_;
  std::string word_;  // a word split by a piece boundary or a line end
  int line_ = 1;
  int word_line_ = 1;
  int extended_line_ = 0;
  bool in_word_ = false;
  bool in_extended_ = false;
  bool first_word_ = false;
  bool overlong_ = false;
};

template <Room kRoom>
inline const char* BlockScanner::SkipBetweenWords(const char* p, const char* end) {
  // The usual line end between two words, CR LF or LF alone, taken without the loop.
  if (kRoom == Room::kAhead || end - p > 2) {
    const char* const lf = p + (*p == '\r' ? 1 : 0);
    if (*lf == '\n' && kBetween[static_cast<unsigned char>(lf[1])] == Between::kWordStart) {
      ++line_;
      return lf + 1;
    }
  }
  for (; p != end; ++p) {
    const Between between = kBetween[static_cast<unsigned char>(*p)];
    if (between == Between::kWordStart) return p;
    if (between == Between::kLineFeed) {
      ++line_;
    } else if (between == Between::kPercent) {
      Percent();
    }
  }
  return p;
}

}  // namespace vortaniq::rs274x
