// The usual data blocks are read where they stand in a piece, eight digits at once
// (WholeDataBlocks, ReadUsualFields, EightDigits); fed one byte at a time, every block is
// gathered first and read by the general rules (ReadFields), whose digits of a short block are
// read one by one. Here both are held to the same events on random blocks with odd bytes
// anywhere in them.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "rs274x/event_transcript.h"

namespace vortaniq::rs274x {
namespace {

using testing::TranscriptInPieces;

// Random files of usual blocks and their near misses.
class RandomBlocks {
 public:
  explicit RandomBlocks(unsigned seed) : random_(seed) {}

  std::string File() {
    static const char* const kHeaders[] = {"%FSLAX24Y24*%%MOIN*%", "%FSLAX46Y46*%%MOMM*%",
                                           "%FSTAX24Y24*%%MOIN*%", "%FSLAX36Y36*%%MOMM*%",
                                           "%FSTAX36Y36*%%MOMM*%"};
    std::string file = kHeaders[Below(std::size(kHeaders))];
    // One file in ten has coordinates too long for the usual block, which mostly end the
    // reading at a limit; the others stay within the bounds.
    most_digits_ = Percent() < 10 ? 11 : 8;
    file += "%ADD10C,0.01*%%ADD11R,0.02X0.01*%D10*\r\n";
    const int blocks = 5 + static_cast<int>(Below(40));
    for (int k = 0; k < blocks; ++k) {
      std::string block = Block();
      // Now and then a byte that the usual block does not have, anywhere in it.
      if (Percent() < 30) block.insert(Below(block.size() + 1), 1, OddByte());
      file += block;
      static const char* const kLineEnds[] = {"", "\n", "\r\n", "\r\n", "\r\n"};
      file += kLineEnds[Below(std::size(kLineEnds))];
    }
    return file;
  }

 private:
  std::size_t Below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }
  int Percent() { return static_cast<int>(Below(100)); }

  // 0 to most_digits_ digits, most often as many as the usual coordinates have.
  std::string Digits() {
    static const int kCounts[] = {0, 1, 2, 3, 4, 5, 6, 6, 6, 7, 7, 8, 8, 9, 10, 11};
    int count = kCounts[Below(std::size(kCounts))];
    while (count > most_digits_) count = kCounts[Below(std::size(kCounts))];
    std::string run(static_cast<std::size_t>(count), '0');
    for (char& c : run) c = static_cast<char>('0' + Below(10));
    return run;
  }

  std::string Coordinate(char letter) {
    std::string text(1, letter);
    const int sign = Percent();
    if (sign < 10) text += '-';
    if (sign >= 95) text += '+';
    return text + Digits();
  }

  std::string Block() {
    const int kind = Percent();
    if (kind < 5) return "D1" + std::to_string(Below(3)) + "*";  // a selection, one undefined
    if (kind < 8) return "G54D1" + std::to_string(Below(2)) + "*";
    std::string block = kind < 15 ? "G01" : "";
    if (Percent() < 85) block += Coordinate('X');
    if (Percent() < 85) block += Coordinate('Y');
    const int code = Percent();
    if (code < 75) {
      block += "D0" + std::to_string(1 + Below(3));
    } else if (code < 80) {
      block += "D" + std::to_string(Below(20));
    }
    return block + "*";
  }

  // The bytes around the digits and those where adding to or subtracting from a byte wraps, and
  // the letters and marks of a block.
  char OddByte() {
    static const char kOdd[] = {':',  '/', '\x80', '\xb9', '\xba', '\xff', '\x00', '.',
                                '+',  '-', ' ',    'X',    'Y',    'D',    '*',    '\r',
                                '\n', 'G', 'I',    'N',    '0',    '9',    '\x30', '\x39'};
    return kOdd[Below(std::size(kOdd))];
  }

  std::mt19937 random_;
  int most_digits_ = 8;
};

TEST(FastPathsTest, BlocksReadWhereTheyStandGiveWhatTheGeneralRulesGive) {
  RandomBlocks blocks(20261227);
  for (int i = 0; i < 3000; ++i) {
    const std::string file = blocks.File();
    SCOPED_TRACE(file);
    ASSERT_EQ(TranscriptInPieces(file, file.size()), TranscriptInPieces(file, 1));
  }
}

}  // namespace
}  // namespace vortaniq::rs274x
