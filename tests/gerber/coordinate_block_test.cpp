// Coordinate blocks of digit runs are read by a shorter way; here it is held to the general
// rules on plain blocks of every digit count and on blocks that are nearly plain.
#include "gerber/coordinate_block.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/numbered_error.h"

namespace vortaniq {
namespace {

// Where the pen stands after the block, and the number of the error reading it raises.
struct Outcome {
  PenState pen;
  int error = 0;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Each read starts from a pen at a point of its own, so that what a block leaves out shows.
constexpr PenState kPenBefore{11.5F, 22.5F, 7};

template <typename Read>
Outcome OutcomeOf(Read read) {
  Outcome outcome{kPenBefore};
  try {
    read(outcome.pen);
  } catch (const NumberedError& error) {
    outcome.error = error.number();
  }
  return outcome;
}

void PrintTo(const Outcome& outcome, std::ostream* out) {
  *out << "error " << outcome.error << " x " << outcome.pen.x << " y " << outcome.pen.y << " op "
       << outcome.pen.op;
}

TEST(CoordinateBlockTest, PlainBlocks) {
  struct Case {
    const char* line;
    PenState pen;
  };
  const Case cases[] = {
      {"X012345Y023456D02*", {1234.5F, 2345.6F, 2}},
      {"X012345Y023456*", {1234.5F, 2345.6F, 7}},
      {"X1524D01*", {152.4F, 22.5F, 1}},
      {"Y4906*", {11.5F, 490.6F, 7}},
      {"X9999999Y0D3*", {999999.9F, 0.0F, 3}},
      {"X99999999Y0D3*", {9999999.9F, 0.0F, 3}},
      {"X999999999Y0D3*", {99999999.9F, 0.0F, 3}},
      {"X0000000000000000001Y12D3*", {0.1F, 1.2F, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    PenState pen = kPenBefore;
    ReadCoordinateBlock(c.line, 10.0F, pen);
    EXPECT_EQ(pen, c.pen);
  }
}

TEST(CoordinateBlockTest, AgreesWithTheGeneralRules) {
  std::mt19937 random(20261226);
  std::uniform_int_distribution<int> count(0, 11);
  std::uniform_int_distribution<int> digit('0', '9');
  std::uniform_int_distribution<int> percent(0, 99);
  const std::string odd = "XYD*+-. E%#!\t\x80\xb9\xba\xff/:";
  std::uniform_int_distribution<std::size_t> pick_odd(0, odd.size() - 1);
  const auto digits = [&] {
    std::string run(static_cast<std::size_t>(count(random)), '0');
    for (char& c : run) c = static_cast<char>(digit(random));
    return run;
  };
  for (int i = 0; i < 200000; ++i) {
    std::string line;
    if (percent(random) < 80) line += "X" + digits();
    if (line.empty() || percent(random) < 80) line += "Y" + digits();
    if (percent(random) < 70) line += "D" + digits().substr(0, 5);
    if (percent(random) < 90) line += "*";
    // Now and then a byte that the plain block does not have, anywhere after the first.
    if (percent(random) < 15) {
      std::uniform_int_distribution<std::size_t> at(1, line.size());
      line.insert(at(random), 1, odd[pick_odd(random)]);
    }
    const float divisor = percent(random) < 90 ? 10.0F : 1.0F;
    SCOPED_TRACE(line);
    ASSERT_EQ(OutcomeOf([&](PenState& pen) { ReadCoordinateBlock(line, divisor, pen); }),
              OutcomeOf([&](PenState& pen) { ReadCoordinateBlockByTheRules(line, divisor, pen); }));
  }
}

}  // namespace
}  // namespace vortaniq
