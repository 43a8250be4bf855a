/*
 * Checks how a reader splits its input into blocks and extended commands, which line it gives each
 * event, and how the input ends. Some tests collect the events in a recording sink and compare
 * them with values written out by hand. Others take the transcript of the input read in one piece
 * as the reference and demand the same text when it comes in smaller pieces. That second kind
 * proves only that the ways of feeding agree, so the expected values of the first kind are needed
 * beside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rs274x/event_transcript.h"
#include "rs274x/recording_sink.h"

namespace vortaniq::rs274x {
namespace {

using testing::ExpectPoint;
using testing::Read;
using testing::RecordingSink;
using testing::TranscriptInPieces;

const char kMixedFile[] =
    "G04 blocks anywhere on a line*\r\n"
    "%FSLAX24Y24*%%MOIN*%%AMBOX*\r\n"
    "21,1,$1,$1,0,0,0*\r\n"
    "%\r\n"
    "%ADD10C,\r\n"
    "0.010*%%ADD11BOX,0.02*%\r\n"
    "D10*X0Y0D02*X100Y100D01*   \t\r\n"
    "\r\n"
    "X200\r\n"
    "Y200D01*D11*X300Y300D03*\r\n"
    "G04 unknown code next*Q5*\r\n"
    "M02*\r\n";

TEST(BlockScannerTest, BlocksAreFoundWhereverTheyStandWithTheirLines) {
  const auto sink = Read(kMixedFile);
  // One letter for each event in order: two definitions, the selection of D10, three operations,
  // the selection of D11, its flash, the warning for Q5 and the end. Comments, the format and the
  // macro leave no letter.
  EXPECT_EQ(sink.order, "AASOOOSOWE");
  ASSERT_EQ(sink.definitions.size(), 2u);
  EXPECT_EQ(sink.definitions[0].line, 5);  // the definition starts on one line, ends on the next
  EXPECT_EQ(sink.definitions[1].line, 6);
  ASSERT_EQ(sink.operations.size(), 4u);
  EXPECT_EQ(sink.operations[1].line, 7);
  EXPECT_EQ(sink.operations[2].line, 9);  // "X200" LF "Y200D01*" is one block
  // With four decimals in inches a unit is a tenth of a mil, so 200 becomes 20. A block split at
  // the line end would not give both coordinates here.
  ExpectPoint(sink.operations[2].target, {20, 20});
  EXPECT_EQ(sink.operations[3].line, 10);
  ASSERT_EQ(sink.warnings.size(), 1u);
  EXPECT_EQ(sink.warnings[0].line, 11);
  EXPECT_EQ(sink.warnings[0].text, "Q5");
  EXPECT_EQ(sink.end_line, 12);
}

TEST(BlockScannerTest, PiecesOfAnySizeGiveTheSameEvents) {
  const std::string_view input = kMixedFile;
  const std::string whole = TranscriptInPieces(input, input.size());
  // Small sizes put cuts inside numbers, between CR and LF and between a percent sign and its
  // command; state the reader drops between two pieces would show as a different transcript.
  for (std::size_t size = 1; size <= 17; ++size) {
    SCOPED_TRACE(size);
    EXPECT_EQ(TranscriptInPieces(input, size), whole);
  }
}

// A block that lies whole in a piece is read where it stands; cut by the end of a piece, it is
// gathered first. Both ways must give the same events, to the last bit of every value.
TEST(BlockScannerTest, BlocksReadWhereTheyStandGiveWhatGatheredBlocksGive) {
  const std::string header = "%FSLAX24Y24*%%MOIN*%%ADD10C,0.01*%\r\nD10*\r\n";
  // The inputs include ones the reader warns about or may refuse, since warnings and the message
  // of a limit error are part of the transcript and must agree as well.
  const struct {
    const char* label;
    std::string input;
  } cases[] = {
      {"usual blocks, signs and modal coordinates",
       header + "X065091Y105935D02*\r\nX-062126Y+102215D01*\r\nY5*\nX7*\nD03*\r\n"
                "X1Y1D01*X2Y2D01*\r\nD01*\nX-0Y-0D02*\n"},
      {"long coordinates", header + "X12345678Y123456789D01*X1234567890Y0D02*X2147483647Y1D01*"},
      {"beyond 32 bits", header + "X1Y1D01*X2147483648Y0D01*"},
      {"eleven digits", header + "X12345678901Y0D01*"},
      {"decimal points", header + "X1.5Y-2.25D01*X.5Y3.D02*"},
      {"odd D codes", header + "X1Y1D010*X2Y2D01D02*X3Y3D04*X4Y4D1*X5Y5D03X6*D02*"},
      {"blanks and letters", header + "X1 Y1D01*X2Y2 D01*X1Y1D01 *G01X3Y3D01*N10X4Y4D01*Q*"},
      {"trailing zeros", "%FSTAX24Y24*%%MOIN*%X1Y25D01*X-015Y0D02*X123456Y1D01*"},
      {"incremental", header + "G91*X100Y100D01*X100Y-50D01*G90*X0Y0D02*"},
      {"millimetres", "%FSLAX46Y46*%%MOMM*%X152400000Y-25400000D01*X1Y999999999D01*"},
      {"before any D code", "%FSLAX24Y24*%X1Y1*X2Y2D01*"},
      {"a region", header + "G36*X0Y0D02*X100Y0D01*X100Y100D01*X0Y0D01*G37*X5Y5D03*"},
      {"step and repeat", header + "%SRX2Y2I0.5J0.5*%X1Y1D01*X2Y2D03*%SR*%X3Y3D01*"},
      {"arcs", header + "G75*G03X100Y0I50J0D01*G01X0Y0D01*"},
      {"data after the end", header + "X1Y1D01*M02*X2Y2D01*"},
      {"a block left open", header + "X1Y1D01*X2Y2D01"},
      {"selections",
       header + "%ADD11C,0.02*%D11*\r\nG54D10*\nG54D05*D05*D1*D99*G54D*D0000000010*D000000011*"
                "G54D10D11*G55D10*D10X1Y1D01*G54D11\r\n*D10"},
      {"line ends of every kind",
       header + "X1Y1D01*\r\nX2Y2D01*\nX3Y3D01*\rX4Y4D01*\n\nX5Y5D01* \r\nX6Y6D01*\r\n\r\n"
                "X7Y7D01*\n\r\tX8Y8D01*\r\n*\nX9Y9D01*\r\n%LPC*%\nX1Y1D01*\r\n\r\n"},
      {"commands between blocks", header + "X1Y1D01*%LPC*%X2Y2D01*\n%LPD*%\r\nD10*%SRX2*%D10*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string whole = TranscriptInPieces(c.input, c.input.size());
    // A piece of n bytes puts its first cut right after byte n, so over the whole loop each place
    // between two bytes is cut at least once. The assertion stops the test at the first
    // difference, with the label and the piece size in the trace.
    for (std::size_t piece = 1; piece < c.input.size(); ++piece) {
      SCOPED_TRACE(piece);
      ASSERT_EQ(TranscriptInPieces(c.input, piece), whole);
    }
  }
}

TEST(BlockScannerTest, TheEndOfTheInputAndTheEndOfTheFile) {
  struct Case {
    const char* label;
    const char* input;
    EndReason reason;
    const char* warning;  // nullptr: none
  };
  // A null warning demands that there are none at all, while a text only demands that it was
  // given, so further warnings would not fail such a case.
  const Case cases[] = {
      {"M02", "X0Y0D02*M02*", EndReason::kM02, nullptr},
      {"M00", "M00*", EndReason::kM00, nullptr},
      {"M01 ends nothing", "M01*\nX0Y0D02*M02*", EndReason::kM02, nullptr},
      {"M00 then the usual M02", "M00*\nM02*", EndReason::kM00, nullptr},
      {"M00 inside a step and repeat", "%SRX2Y1I1.0J0*%M00*", EndReason::kM00,
       "step and repeat block open at the end of the file; repeated"},
      {"M02 inside a step and repeat", "%SRX2Y1I1.0J0*%M02*", EndReason::kM02, nullptr},
      {"nothing", "X0Y0D02*", EndReason::kEndOfInput, nullptr},
      {"a block left open", "X0Y0D02", EndReason::kEndOfInput, "not ended by"},
      {"data after M02", "M02*X0Y0D02*", EndReason::kM02, "after the end"},
      {"NUL and Ctrl-Z padding", "M02*\n\x1a", EndReason::kM02, nullptr},
      {"an open extended command", "%FSLAX24Y24*", EndReason::kEndOfInput, "not closed"},
      {"a word cut by a percent sign", "%MOIN%", EndReason::kEndOfInput, "not ended by"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto sink = Read(c.input);
    // Exactly one end is expected even where two codes could give one: in "M00*" followed by
    // "M02*" the first decides the reason and the second adds no event.
    ASSERT_EQ(sink.ends.size(), 1u);
    EXPECT_EQ(sink.ends[0], c.reason);
    if (c.warning == nullptr) {
      EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
    } else {
      EXPECT_TRUE(sink.Warned(c.warning)) << sink.WarningList();
    }
  }
  // The length is given because a string built from the bare literal would stop at the first NUL:
  // eight bytes of block and three of padding make 11.
  const auto padded = Read(std::string("X0Y0D02*\0\0\0", 11));
  EXPECT_TRUE(padded.warnings.empty()) << padded.WarningList();
}

TEST(BlockScannerTest, SeveralParametersInOneExtendedCommand) {
  const auto sink = Read("%FSLAX23Y23*MOMM*IPPOS*%X1000Y0D02*");
  ASSERT_EQ(sink.operations.size(), 1u);
  // MOMM stands in the same command as the format and must still take effect: 1000 with three
  // decimals is 1 mm, about 39.37 mils.
  EXPECT_DOUBLE_EQ(sink.operations[0].target.x, 1.0 / 25.4 * 1000.0);
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
}

TEST(BlockScannerTest, APercentSignInACommentIsPartOfIt) {
  const auto sink = Read("G04 copper 100% *\nG4 50%*%FSLAX24Y24*%X100Y0D02*");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  ASSERT_EQ(sink.operations.size(), 1u);
  EXPECT_DOUBLE_EQ(sink.operations[0].target.x, 10.0);
}

TEST(BlockScannerTest, WarningsShowTheBlockCutShort) {
  const auto sink = Read("Q" + std::string(500, 'q') + "*");
  ASSERT_EQ(sink.warnings.size(), 1u);
  // The block has 501 characters before its end mark, well over the 200 that the warning keeps.
  EXPECT_EQ(sink.warnings[0].text.size(), 200u);
}

}  // namespace
}  // namespace vortaniq::rs274x
