// The ARIADNE 7.5 wheel reader over small wheel files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apertures/aperture_readers.h"
#include "apertures/reader_harness.h"

namespace vortaniq::testing {
namespace {

constexpr float kMm = kMillimetreFactor;

// Six heading lines, read and dropped whatever they hold, then the aperture lines.
std::string Wheel(std::initializer_list<std::string_view> apertures) {
  std::string file = File({"ARIADNE 7.5", "", "D-CODE  SIZE  SHAPE", "RND  SQRL  LINE",
                           "     99    9.999           RND ", "------"});
  file += CrLfLines(apertures);
  return file;
}

TEST(AriadneWheel, ComparesTheWholeRestFromColumn28) {
  const struct {
    const char* line;
    int d;
    Entry entry;
  } cases[] = {
      {"     10    1.270           RND ", 10, {3, 1.27F * kMm, 0}},
      {"     11    0.800           SQRL", 11, {5, 0.8F * kMm, 0}},
      {"     12    0.250           line", 12, {1, 0.25F * kMm, 0}},
      // 27 characters or fewer match the empty entry 2: a rectangle without Y extent.
      {"     13    0.500", 13, {2, 0.5F * kMm, 0}},
      {"", 0, {2, 0, 0}},
      {"     14 12.5 mm    xxxxxxxx", 14, {2, 12.5F * kMm, 0}},
      {"   14.5    1.000           RND ", 14, {3, 1.0F * kMm, 0}},  // halves to even
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.line);
    ReaderHarness run;
    EXPECT_EQ(run.Read(Wheel({row.line}), ReadAriadneWheel), Outcome::Returned());
    EXPECT_EQ(run.At(row.d), row.entry);
    EXPECT_EQ(run.state.UnitFactor, kMm);
  }
}

TEST(AriadneWheel, NamesThatAreNotExactlyAnEntryAreUnknown) {
  for (const char* line : {
           "     11    0.800           SQRL ",  // a blank after the name
           "     10    1.270           RND",    // the name without its blank
           "     11    0.800          SQRL",    // name in column 27
           "     11    0.800            SQRL",  // name in column 29
           "     11    0.800           OVAL",
       }) {
    SCOPED_TRACE(line);
    ReaderHarness run;
    EXPECT_EQ(run.Read(Wheel({"     10    1.270           RND ", line}), ReadAriadneWheel),
              Outcome::Ended(ExitStatus::kFailure));
    EXPECT_EQ(run.Lines(), (std::vector<std::string>{"Unbekannte Blendenform =" + std::string(line),
                                                     "in 'WHEEL.TXT'", "... Programm beendet!"}));
    EXPECT_EQ(run.At(10), (Entry{3, 1.27F * kMm, 0})) << "lines before it are stored";
    EXPECT_EQ(run.state.CoordDivisor, 10.0F);
  }
}

TEST(AriadneWheel, ListsTheTableAndSetsTheCoordinateDivisorToOne) {
  ReaderHarness run;
  EXPECT_EQ(run.Read(Wheel({"     10    1.270           RND ", "     11    0.800           SQRL"}),
                     ReadAriadneWheel),
            Outcome::Returned());
  EXPECT_EQ(run.Lines(), (std::vector<std::string>{"D 10 Funkt. 3 X 0.0500Y 0.0000",
                                                   "D 11 Funkt. 5 X 0.0315Y 0.0000"}));
  EXPECT_EQ(run.state.CoordDivisor, 1.0F);
}

TEST(AriadneWheel, AHeadingAloneGivesAnEmptyListing) {
  ReaderHarness run;
  EXPECT_EQ(run.Read(Wheel({}), ReadAriadneWheel), Outcome::Returned());
  EXPECT_EQ(run.console.transcript(), "");
  EXPECT_EQ(run.state.CoordDivisor, 1.0F);
}

TEST(AriadneWheel, AFileShorterThanItsHeadingIsInputPastEnd) {
  ReaderHarness run;
  EXPECT_EQ(run.Read(File({"ARIADNE 7.5", "", "", "", ""}), ReadAriadneWheel), Outcome::Error(62));
  EXPECT_EQ(run.state.CoordDivisor, 10.0F);
}

TEST(AriadneWheel, ADCodeOutsideTheTableRaisesNineWhenItsNameMatches) {
  for (const char* line : {"    501    1.270           RND ", "    -1", "   9999    1.000"}) {
    SCOPED_TRACE(line);
    ReaderHarness run;
    EXPECT_EQ(run.Read(Wheel({line}), ReadAriadneWheel), Outcome::Error(9));
  }
}

TEST(AriadneWheel, EntriesSevenAndEightKeepWhatAnEarlierReaderLeft) {
  ReaderHarness run;
  run.state.ShapeKeywords[7] = "ANNULUS";
  run.state.ShapeKeywords[8] = "THERMAL";
  EXPECT_EQ(
      run.Read(Wheel({"     20    2.000           ANNULUS", "     21    1.000           THERMAL"}),
               ReadAriadneWheel),
      Outcome::Returned());
  EXPECT_EQ(run.At(20), (Entry{7, 2.0F * kMm, 0}));
  EXPECT_EQ(run.At(21), (Entry{8, 1.0F * kMm, 0}));
  EXPECT_EQ(run.state.ShapeKeywords[7], "ANNULUS");
}

}  // namespace
}  // namespace vortaniq::testing
