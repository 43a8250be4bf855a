// The EAGLE wheel reader over small wheel files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apertures/aperture_readers.h"
#include "apertures/reader_harness.h"

namespace vortaniq::testing {
namespace {

constexpr float kMm = kMillimetreFactor;

TEST(EagleWheel, ReadsEachLineIntoItsEntry) {
  const struct {
    const char* line;
    int d;
    Entry entry;
  } cases[] = {
      {"D012 rectangle 1.27mm x 0.635mm", 12, {2, 1.27F * kMm, 0.635F * kMm}},
      {"d10 round 0.050", 10, {3, 0.05F, 0}},
      {"D10 ROUND0.050", 10, {3, 0.05F, 0}},  // the character after the keyword is skipped
      {"D10 ROUND1.5", 10, {3, 0.5F, 0}},
      {"D11 OVAL 1.5MM X 0.8MM", 11, {6, 1.5F * kMm, 0.8F * kMm}},
      {"D11 OVAL 1.5MM X 0.8IN", 11, {6, 1.5F, 0.8F}},  // "IN" wins over "MM"
      {"D13 SQUARE ROUND 0.07", 13, {3, 0.07F, 0}},     // list order decides, not the line's
      {"D1234 draw 0.01", 123, {1, 0.01F, 0}},          // three characters of D-code
      {"D14 octagon 2.5mm", 14, {4, 2.5F * kMm, 0}},
      {"D15 annulus 0.1 x0.05", 15, {7, 0.1F, 0.05F}},
      {"D16 thermal", 16, {8, 0, 0}},
      {"D17 DRAW", 17, {1, 0, 0}},
      {"D2.5 ROUND 1", 2, {3, 1, 0}},  // halves to even
      {"D3.5 ROUND 1", 4, {3, 1, 0}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.line);
    ReaderHarness run;
    EXPECT_EQ(run.Read(File({row.line}), ReadEagleWheel), Outcome::Returned());
    EXPECT_EQ(run.At(row.d), row.entry);
  }
}

TEST(EagleWheel, ListsTheTableAndLeavesTheUnitOfTheLastApertureLine) {
  ReaderHarness run;
  run.state.DCode.At(400, 0) = 5;  // a table filled before keeps what no line names
  run.state.DCode.At(400, 1) = 0.02F;
  run.state.ShapeKeywords[9] = "KEPT";
  const std::string file = File({
      "; EAGLE wheel",
      "",
      "  D20 ROUND 0.1",  // "D" not first: passed over
      "D010 draw 0.010inch",
      "D011 round 0.5",
      "D011 square 0.060inch",  // the later line wins
      "D000 round 0.9",         // entry 0 is filled and never listed
      "D012 rectangle 1.27mm x 0.635mm",
  });
  EXPECT_EQ(run.Read(file, ReadEagleWheel), Outcome::Returned());
  EXPECT_EQ(run.Lines(), (std::vector<std::string>{
                             "D 10 Funkt. 1 X 0.0100Y 0.0000",
                             "D 11 Funkt. 5 X 0.0600Y 0.0000",
                             "D 12 Funkt. 2 X 0.0500Y 0.0250",
                             "D400 Funkt. 5 X 0.0200Y 0.0000",
                         }));
  EXPECT_EQ(run.At(0), (Entry{3, 0.9F, 0}));
  EXPECT_EQ(run.state.UnitFactor, kMm);
  EXPECT_EQ(run.state.CoordDivisor, 10.0F);
  EXPECT_EQ(run.state.ShapeKeywords[1], "DRAW");
  EXPECT_EQ(run.state.ShapeKeywords[8], "THERMAL");
  EXPECT_TRUE(run.channels.IsOpen(1));
}

TEST(EagleWheel, UnknownShapesAreShownAndEndTheProgramAfterTheLastLine) {
  ReaderHarness run;
  const std::string file = File({
      "D10 round 0.05",
      "D11 blob 0.05",
      "D999 cross",  // out of the table, but only unreadable: no keyword
      "D12 oval 0.1 x 0.05",
  });
  EXPECT_EQ(run.Read(file, ReadEagleWheel), Outcome::Ended(ExitStatus::kFailure));
  EXPECT_EQ(run.Lines(), (std::vector<std::string>{
                             "Unbekannte Blendenform =D11 BLOB 0.05",
                             "Unbekannte Blendenform =D999 CROSS",
                             "in 'WHEEL.TXT'",
                             "... Programm beendet!",
                         }));
  EXPECT_EQ(run.At(10), (Entry{3, 0.05F, 0}));
  EXPECT_EQ(run.At(12), (Entry{6, 0.1F, 0.05F}));
}

TEST(EagleWheel, DCodesOutsideTheTableRaiseNineAtTheStore) {
  for (const char* line : {"D999 ROUND 0.05", "D-5 ROUND 0.05", "D501 DRAW"}) {
    SCOPED_TRACE(line);
    ReaderHarness run;
    EXPECT_EQ(run.Read(File({line}), ReadEagleWheel), Outcome::Error(9));
  }
}

TEST(EagleWheel, AFileWithoutApertureLinesListsNothing) {
  for (const std::string& file : {std::string(), File({"; no apertures", "X10 ROUND", ""})}) {
    SCOPED_TRACE(file);
    ReaderHarness run;
    EXPECT_EQ(run.Read(file, ReadEagleWheel), Outcome::Returned());
    EXPECT_EQ(run.console.transcript(), "");
  }
}

}  // namespace
}  // namespace vortaniq::testing
