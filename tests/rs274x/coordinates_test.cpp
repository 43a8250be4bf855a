/*
 * Checks how the digits of a coordinate become a position in mils, under the formats, units, zero
 * omission and modes a file or the reader's options can set. Each test reads a fixture or a short
 * input into a recording sink and looks at the operations: the target holds the converted
 * position, the raw values the integers in units of the format. Modal state runs through a
 * reading, so an expected value often depends on the blocks before it. Where the conversion must
 * match to the last bit, the tests compare with plain equality, otherwise with a tolerance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rs274x/recording_sink.h"

namespace vortaniq::rs274x {
namespace {

using testing::ExpectPoint;
using testing::Read;
using testing::ReadFixture;

TEST(CoordinatesTest, LeadingZerosOmittedWithModalCoordinatesAndSigns) {
  const auto sink = ReadFixture("leading_zeros.gbr");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  ASSERT_EQ(sink.operations.size(), 6u);
  const auto& ops = sink.operations;
  EXPECT_EQ(ops[0].op, OpCode::kMove);
  ExpectPoint(ops[0].target, {1234.5, -2345.6});
  EXPECT_EQ(ops[1].op, OpCode::kDraw);
  ExpectPoint(ops[1].start, {1234.5, -2345.6});
  ExpectPoint(ops[1].target, {0.1, 20000.0});
  // "Y-5D01*": X is kept from the block before.
  EXPECT_FALSE(ops[2].has_x);
  EXPECT_TRUE(ops[2].has_y);
  ExpectPoint(ops[2].target, {0.1, -0.5});
  EXPECT_EQ(ops[3].op, OpCode::kFlash);
  ExpectPoint(ops[3].target, {-10.0, -0.5});
  // A lone "D02*" carries no coordinate and leaves the point where it was.
  EXPECT_EQ(ops[4].op, OpCode::kMove);
  EXPECT_FALSE(ops[4].has_x || ops[4].has_y);
  EXPECT_TRUE(ops[4].op_in_block);
  ExpectPoint(ops[4].target, {-10.0, -0.5});
  // "X+20Y+30*" takes the D code of the block before it.
  EXPECT_EQ(ops[5].op, OpCode::kMove);
  EXPECT_FALSE(ops[5].op_in_block);
  ExpectPoint(ops[5].target, {2.0, 3.0});
  // The raw value is the integer before conversion: 20 in tenths of a mil is the target's 2.0.
  EXPECT_EQ(ops[5].raw_x, 20);
  EXPECT_EQ(ops[5].raw_y, 30);
  ASSERT_EQ(sink.ends.size(), 1u);
  EXPECT_EQ(sink.ends[0], EndReason::kM02);
  EXPECT_EQ(sink.end_line, 12);
}

TEST(CoordinatesTest, TrailingZerosOmittedArePaddedToTheFormatsDigits) {
  const auto sink = ReadFixture("trailing_zeros.gbr");
  ASSERT_EQ(sink.operations.size(), 3u);
  ExpectPoint(sink.operations[0].target, {15000.0, -2500.0});
  // The raw value is taken after padding: 150000 over 10 gives 15000 mils. A leading zero counts
  // as a digit here, so 025 fills up to 025000 and not to 250000.
  EXPECT_EQ(sink.operations[0].raw_x, 150000);
  EXPECT_EQ(sink.operations[0].raw_y, -25000);
  ExpectPoint(sink.operations[1].target, {0.1, 10000.0});
  // Seven digits for a six-digit format: nothing to pad.
  ExpectPoint(sink.operations[2].target, {-0.5, 10000.0});
}

TEST(CoordinatesTest, IncrementalCoordinatesAddUpUntilG90) {
  const auto sink = ReadFixture("incremental.gbr");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  std::vector<Point> targets;
  for (const Operation& op : sink.operations) targets.push_back(op.target);
  const std::vector<Point> expected = {{1000, 1000}, {1500, 1000}, {1500, 800},
                                       {0, 0},       {1000, 1000}, {1000.1, 1000.1}};
  ASSERT_EQ(targets.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    ExpectPoint(targets[k], expected[k]);
  }
  // In incremental mode the raw values hold the absolute position summed so far, not the step of
  // the block: 15000 and 8000 are 1500 and 800 mils, although this block moved Y by only -200
  // mils.
  EXPECT_EQ(sink.operations[2].raw_x, 15000);
  EXPECT_EQ(sink.operations[2].raw_y, 8000);
}

TEST(CoordinatesTest, MillimetreCoordinatesAndApertures) {
  const auto sink = ReadFixture("millimetres.gbr");
  ASSERT_EQ(sink.operations.size(), 3u);
  ExpectPoint(sink.operations[0].target, {1000.0, -500.0});
  // Exactly (v / 10^D) / 25.4 * 1000.
  EXPECT_EQ(sink.operations[1].target.x, 1234.0 / 1000.0 / 25.4 * 1000.0);
  EXPECT_EQ(sink.operations[1].target.y, 5678.0 / 1000.0 / 25.4 * 1000.0);
  EXPECT_EQ(sink.operations[2].target.x, -3.0 / 1000.0 / 25.4 * 1000.0);
  ASSERT_EQ(sink.definitions.size(), 2u);
  // Sizes arrive in mils although the definition keeps millimetres as its units, so 0.254 mm reads
  // as 10.
  EXPECT_NEAR(sink.definitions[0].size_x, 10.0, 1e-9);
  EXPECT_EQ(sink.definitions[0].units, Units::kMillimetre);
  EXPECT_NEAR(sink.definitions[1].size_x, 100.0, 1e-9);
  EXPECT_NEAR(sink.definitions[1].size_y, 50.0, 1e-9);
}

// The conversion the other front end makes, float(v / divisor), must come out the same.
TEST(CoordinatesTest, InchCoordinatesAreTheIntegerOverTheDivisorExactly) {
  struct Case {
    const char* label;
    const char* format;
    const char* x;
    double divisor;
  };
  // The divisor is ten to the power of the decimals less three, since the result is in mils: four
  // decimals give 10, and 123457 becomes 12345.7. Below three decimals it is a fraction, so 17 in
  // format 1.1 is 17 / 0.01, or 1700 mils.
  const Case cases[] = {
      {"2.4", "%FSLAX24Y24*%", "X123457", 10.0},  {"2.3", "%FSLAX23Y23*%", "X123457", 1.0},
      {"2.5", "%FSLAX25Y25*%", "X123457", 100.0}, {"3.6", "%FSLAX36Y36*%", "X-987654321", 1000.0},
      {"2.2", "%FSLAX22Y22*%", "X12347", 0.1},    {"1.1", "%FSLAX11Y11*%", "X17", 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto sink = Read(std::string(c.format) + "%MOIN*%" + c.x + "Y0D02*M02*");
    ASSERT_EQ(sink.operations.size(), 1u);
    const double v = static_cast<double>(sink.operations[0].raw_x);
    // The expected value is a division; multiplying by a rounded inverse such as 0.1 could miss it
    // by the last bit.
    EXPECT_EQ(sink.operations[0].target.x, v / c.divisor);
    EXPECT_EQ(static_cast<float>(sink.operations[0].target.x), static_cast<float>(v / c.divisor));
  }
}

// Every count of digits, read where the block stands (more of the file behind it) and at the end
// of the input.
TEST(CoordinatesTest, CoordinatesOfOneToTenDigitsKeepTheirValue) {
  // Lengths run from one to ten digits, with zeros inside several numbers so that a digit given
  // the wrong place value shows. 2147483647 is the largest signed 32-bit value.
  const char* const numbers[] = {"7",        "10",        "908",        "6050",
                                 "40302",    "109876",    "-2000001",   "98765432",
                                 "+0000001", "123456789", "2147483647", "-1000000009"};
  for (const char* number : numbers) {
    for (const bool at_the_end : {false, true}) {
      SCOPED_TRACE(std::string(number) + (at_the_end ? " at the end" : " with more behind"));
      const std::string blocks = std::string("X") + number + "Y" + number + "D02*";
      // The comment block puts more bytes behind the coordinates; without it the input ends right
      // at the block's end mark, where reading several bytes at once would run past the input.
      const auto sink = Read("%FSLAX46Y46*%%MOMM*%" + blocks +
                             (at_the_end ? "" : "G04 more of the file after the block*M02*"));
      ASSERT_EQ(sink.operations.size(), 1u);
      EXPECT_EQ(sink.operations[0].raw_x, std::stoll(number));
      EXPECT_EQ(sink.operations[0].raw_y, std::stoll(number));
    }
  }
}

// A byte that is no digit ends a coordinate's digits wherever it stands among them, also where
// several digits are read at once: the block is ignored with a warning. ':' and '/' lie just
// beside the digits, 0x80 and 0xBA are where adding to or subtracting from a byte wraps.
TEST(CoordinatesTest, AByteAmongTheDigitsThatIsNoDigitIgnoresTheBlock) {
  const std::string header = "%FSLAX36Y36*%%MOIN*%%ADD10C,0.01*%D10*";
  const std::string digits = "123456789";
  for (const char odd : {':', '/', '\x80', '\xba'}) {
    for (std::size_t at = 0; at <= digits.size(); ++at) {
      std::string block = "X" + digits + "Y0D01*";
      // The 1 skips the letter X. With at = 0 the odd byte stands before the first digit, as in
      // "X:123456789Y0D01*", and with at = 9 between the last digit and Y, which is why the loop
      // includes digits.size().
      block.insert(1 + at, 1, odd);
      for (const bool at_the_end : {false, true}) {
        SCOPED_TRACE(block + (at_the_end ? " at the end" : " with more behind"));
        const auto sink =
            Read(header + block + (at_the_end ? "" : "G04 more of the file after the block*M02*"));
        EXPECT_TRUE(sink.operations.empty());
        // Exactly one warning: the rest of the block must not be taken up as a block of its own
        // and warned about again.
        EXPECT_EQ(sink.warnings.size(), 1u) << sink.WarningList();
      }
    }
  }
}

TEST(CoordinatesTest, RS274DFilesUseTheFormatOfTheOptions) {
  const auto sink = ReadFixture("rs274d.gbr");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  ASSERT_EQ(sink.selections.size(), 2u);
  EXPECT_EQ(sink.selections[0].dcode, 10);
  EXPECT_TRUE(sink.selections[0].via_g54);
  EXPECT_EQ(sink.selections[1].dcode, 11);
  EXPECT_FALSE(sink.selections[1].via_g54);
  ASSERT_EQ(sink.operations.size(), 5u);
  EXPECT_EQ(sink.operations[0].target.x, 12345.0 / 10.0);
  // "X013000Y024000*" draws on with the D01 of the block before.
  EXPECT_EQ(sink.operations[2].op, OpCode::kDraw);
  EXPECT_FALSE(sink.operations[2].op_in_block);
  EXPECT_EQ(sink.operations[3].dcode, 11);
  // A D code without a definition still reaches the operation as its number, with a null aperture
  // and, as checked above, no warning. A sink has to expect that null.
  EXPECT_EQ(sink.operations[3].aperture, nullptr);
  ExpectPoint(sink.operations[3].target, {0.7, -0.3});

  ReaderOptions options;
  // A divisor set in the options replaces the one that follows from the format, so 12345 stays
  // 12345 mils instead of 1234.5.
  options.inch_divisor = 1.0;
  EXPECT_EQ(ReadFixture("rs274d.gbr", options).operations[0].target.x, 12345.0);
  // Reset first, or the divisor set above would still apply to the next reading.
  options = {};
  options.format.decimal_digits = 3;
  options.format.zeros = ZeroOmission::kTrailing;
  const auto trailing = Read("X12Y-3D02*", options);
  // Two integer and three decimal digits make five, so 12 is padded to 12000 and -3 to -30000;
  // three decimals in inches make one unit a mil.
  ExpectPoint(trailing.operations.at(0).target, {12000.0, -30000.0});
  options = {};
  options.format.units = Units::kMillimetre;
  options.format.decimal_digits = 3;
  EXPECT_EQ(Read("X1234Y0D02*", options).operations.at(0).target.x,
            1234.0 / 1000.0 / 25.4 * 1000.0);
}

TEST(CoordinatesTest, InchDivisorOfTheOptionsGivesWayToTheFilesFormat) {
  ReaderOptions options;
  options.inch_divisor = 1.0;
  const auto sink = Read("X100Y0D02*%FSLAX24Y24*%X100Y0D02*", options);
  ASSERT_EQ(sink.operations.size(), 2u);
  // The same digits are read twice: 100 over the option's divisor of 1 before the format command,
  // then 100 over 10 after it.
  EXPECT_EQ(sink.operations[0].target.x, 100.0);
  EXPECT_EQ(sink.operations[1].target.x, 10.0);
}

TEST(CoordinatesTest, UnitCodesAndDecimalPoints) {
  const auto sink = Read("%FSLAX33Y33*%G71*X25400Y0D02*G70*X1000Y0D02*X1.5Y-0.25D02*");
  ASSERT_EQ(sink.operations.size(), 3u);
  // G71 and G70 switch the units between blocks: 25400 with three decimals is 25.4 mm, or 1000
  // mils, and after G70 the digits 1000 are one inch, again 1000 mils.
  EXPECT_DOUBLE_EQ(sink.operations[0].target.x, 1000.0);
  EXPECT_DOUBLE_EQ(sink.operations[1].target.x, 1000.0);
  ExpectPoint(sink.operations[2].target, {1500.0, -250.0});
  // A number with a decimal point is in whole units, whatever the format; its raw value is still
  // scaled to the format, so 1.5 inches with three decimals is 1500.
  EXPECT_EQ(sink.operations[2].raw_x, 1500);
}

TEST(CoordinatesTest, SequenceNumbersOfAnyLengthArePassedOver) {
  // The second sequence number does not fit in 32 bits, and it must neither raise a warning nor
  // keep the G01 and the coordinates behind it from being read.
  const auto sink = Read("%FSLAX24Y24*%%ADD10C,0.01*%D10*N10X100Y0D02*N123456789012G01X200Y0D01*");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  ASSERT_EQ(sink.operations.size(), 2u);
  EXPECT_DOUBLE_EQ(sink.operations[1].target.x, 20.0);
}

TEST(CoordinatesTest, CoordinatesBeforeAnyDCodeAreAMoveWithAWarning) {
  const auto sink = Read("%FSLAX24Y24*%X100Y100*X200Y200D01*X300Y300*");
  ASSERT_EQ(sink.operations.size(), 3u);
  EXPECT_EQ(sink.operations[0].op, OpCode::kMove);
  // The move assumed for the first block does not stick: D01 in the second block becomes the modal
  // code, and the third block draws with it.
  EXPECT_EQ(sink.operations[2].op, OpCode::kDraw);
  EXPECT_TRUE(sink.Warned("before any D01"));
}

}  // namespace
}  // namespace vortaniq::rs274x
