// The digits read eight at once are held to the plain loop: every byte value at every place
// behind a run of digits, and words of odd bytes anywhere.
#include "digits/digit_run.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace vortaniq::digits {
namespace {

struct DigitsRead {
  int count = 0;
  std::uint64_t value = 0;
  friend bool operator==(const DigitsRead&, const DigitsRead&) = default;
};

void PrintTo(const DigitsRead& run, std::ostream* out) {
  *out << run.count << " digits, " << run.value;
}

DigitsRead PlainRun(const std::array<char, 8>& bytes) {
  DigitsRead run;
  run.count = DigitRun(bytes.data(), 8, run.value);
  return run;
}

DigitsRead EightAtOnce(const std::array<char, 8>& bytes) {
  DigitsRead run;
  run.count = EightDigits(bytes.data(), run.value);
  return run;
}

std::string Shown(const std::array<char, 8>& bytes) {
  std::string text;
  for (const char c : bytes) {
    text += IsDigit(c) ? std::string(1, c) : "\\x" + std::to_string(static_cast<unsigned char>(c));
    text += ' ';
  }
  return text;
}

TEST(DigitRunTest, TheRunStopsAtTheFirstByteThatIsNoDigitOrAtItsMost) {
  struct Case {
    const char* text;
    int most;
    std::uint64_t before;
    DigitsRead run;
  };
  const Case cases[] = {
      {"123*", 8, 0, {3, 123}},       {"0042", 4, 0, {4, 42}},
      {"123456789", 4, 0, {4, 1234}}, {"x12", 8, 0, {0, 0}},
      {"34Y", 8, 12, {2, 1234}},      {"9/:0", 8, 0, {1, 9}},
      {"12", 0, 5, {0, 5}},           {"999999999999999999", 18, 0, {18, 999999999999999999}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DigitsRead run{0, c.before};
    run.count = DigitRun(c.text, c.most, run.value);
    EXPECT_EQ(run, c.run);
  }
}

// Every byte value right behind 0 to 7 digits, with random digits before it and random bytes
// after it: ':' and '/' beside the digits, 0x80, 0xB9 and 0xBA where the additions wrap.
TEST(DigitRunTest, EightAtOnceGiveWhatThePlainLoopGivesForEveryByteBehindTheDigits) {
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> digit('0', '9');
  std::uniform_int_distribution<int> any_byte(0, 255);
  for (std::size_t digits = 0; digits <= 8; ++digits) {
    for (int byte = 0; byte < 256; ++byte) {
      for (int sample = 0; sample < 8; ++sample) {
        std::array<char, 8> bytes{};
        for (std::size_t k = 0; k < bytes.size(); ++k) {
          bytes[k] = static_cast<char>(k < digits ? digit(random) : any_byte(random));
        }
        if (digits < bytes.size()) bytes[digits] = static_cast<char>(byte);
        SCOPED_TRACE(Shown(bytes));
        ASSERT_EQ(EightAtOnce(bytes), PlainRun(bytes));
      }
    }
  }
}

TEST(DigitRunTest, EightAtOnceGiveWhatThePlainLoopGivesForOddBytesAnywhere) {
  std::mt19937 random(20261226);
  const std::string odd = "/:\x80\xb9\xba\xff\x00\x2f\x3a XYD*.-+";
  std::uniform_int_distribution<std::size_t> pick_odd(0, odd.size() - 1);
  std::uniform_int_distribution<int> digit('0', '9');
  std::uniform_int_distribution<int> percent(0, 99);
  for (int i = 0; i < 100000; ++i) {
    std::array<char, 8> bytes{};
    for (char& c : bytes) {
      c = static_cast<char>(percent(random) < 80 ? digit(random) : odd[pick_odd(random)]);
    }
    SCOPED_TRACE(Shown(bytes));
    ASSERT_EQ(EightAtOnce(bytes), PlainRun(bytes));
  }
}

}  // namespace
}  // namespace vortaniq::digits
