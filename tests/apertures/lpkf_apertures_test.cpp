// The LPKF aperture reader over small aperture files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apertures/aperture_readers.h"
#include "apertures/reader_harness.h"

namespace vortaniq::testing {
namespace {

constexpr float kMm = kMillimetreFactor;

// Pads a console line to the next print zone (14 columns).
std::string Zoned(std::string text) {
  text.resize((text.size() / 14 + 1) * 14, ' ');
  return text;
}

// The line a number scan shows: where it starts, and the line.
std::string Scan(int position, const std::string& line) {
  return Zoned(" " + std::to_string(position) + " ") + line;
}

std::string Blende(const std::string& d, const std::string& x, const std::string& y,
                   const std::string& keyword) {
  return Zoned("Blende= " + d + " ") + Zoned(" X= " + x + " ") + Zoned(" Y= " + y + " ") + keyword;
}

TEST(LpkfApertures, ReadsAGroupAndShowsItsScans) {
  ReaderHarness run;
  const std::string line = "APERTURE D10 ROUND 127 127 A";
  EXPECT_EQ(run.Read(File({".3 DIGITS", line}), ReadLpkfApertures), Outcome::Returned());
  EXPECT_EQ(run.Lines(), (std::vector<std::string>{
                             "Read LPKF Aperture",
                             "1/1000 resulution",
                             Scan(20, line),
                             Scan(24, line),
                             Blende("10", "127", "127", "ROUND"),
                             "D 10 Funkt. 1 X 0.0127Y 0.0127",
                             "",
                         }));
  EXPECT_EQ(run.At(10), (Entry{1, 127 * 0.0001F, 127 * 0.0001F}));
  EXPECT_EQ(run.state.CoordDivisor, 10.0F);
  EXPECT_EQ(run.state.ShapeKeywords[5], "SQUARE");
  EXPECT_EQ(run.state.ShapeKeywords[8], "- -");
}

TEST(LpkfApertures, DeclarationsSetTheUnitInFileOrder) {
  const struct {
    const char* name;
    std::vector<std::string_view> declarations;
    float unit;
    float divisor;
  } cases[] = {
      {"none", {}, 1.0F, 10.0F},
      {"two digits", {"Format .2 digits"}, 0.001F, 1.0F},
      {"three digits", {".3 DIGITS"}, 0.0001F, 10.0F},
      {"two digits in mm", {".2 DIGITS", "Scale in mm"}, 0.001F * kMm, 1.0F},
      {"mm twice", {".2 DIGITS", "SCALE IN MM", "scale IN mm"}, 0.001F * kMm * kMm, 1.0F},
      {"mm before the resolution", {"Scale in MM", ".3 DIGITS"}, 0.0001F, 10.0F},
      {"later resolution wins", {".3 DIGITS", ".2 DIGITS"}, 0.001F, 1.0F},
      {"one line, all three", {".2 DIGITS .3 DIGITS SCALE IN MM"}, 0.0001F * kMm, 10.0F},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    ReaderHarness run;
    run.state.UnitFactor = 0.5F;  // the reader starts from 1
    std::string file;
    for (const std::string_view declaration : row.declarations) file += File({declaration});
    file += File({"APERTURE D10 ROUND 127 50 A"});
    EXPECT_EQ(run.Read(file, ReadLpkfApertures), Outcome::Returned());
    EXPECT_EQ(run.state.UnitFactor, row.unit);
    EXPECT_EQ(run.state.CoordDivisor, row.divisor);
    EXPECT_EQ(run.At(10), (Entry{1, 127 * row.unit, 50 * row.unit}));
  }
}

TEST(LpkfApertures, TakesEachGroupApart) {
  const struct {
    const char* line;
    int d;
    Entry entry;  // with ".2 DIGITS"
  } cases[] = {
      {"APERTURE D11 SQUARE 50 60 A", 11, {5, 50 * 0.001F, 60 * 0.001F}},
      // The signs of "- -" start the X scan, and "- - 30" reads 0.
      {"aperture d12 - - 30 40 rect", 12, {2, 0, 40 * 0.001F}},
      {"APERTURE D10 5 ROUND 127 127 A", 105, {1, 5 * 0.001F, 127 * 0.001F}},  // D-code "10 5"
      {"APERTURE D10 ROUND 0.5 0.5 A", 10, {1, 0, 5 * 0.001F}},  // a point ends the digits
      {"APERTURE D10 ROUND -12 +7 A", 10, {1, -12 * 0.001F, 7 * 0.001F}},
      {"APERTURE D13 SQUARE - - 8 9;", 13, {2, 0, 9 * 0.001F}},  // "- -" is looked for first
      {"APERTURE Dx ROUND 1 2 A", 0, {1, 1 * 0.001F, 2 * 0.001F}},
      {"APERTURE D2.5 ROUND 1 2 A", 2, {1, 1 * 0.001F, 2 * 0.001F}},  // halves to even
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.line);
    ReaderHarness run;
    EXPECT_EQ(run.Read(File({".2 DIGITS", row.line}), ReadLpkfApertures), Outcome::Returned());
    EXPECT_EQ(run.At(row.d), row.entry);
  }
}

TEST(LpkfApertures, EachGroupOfALineTakesTheShapeOfItsOwnGroup) {
  ReaderHarness run;
  const std::string line = "APERTURE D11 SQUARE 50 50 A APERTURE D12 ROUND 20 20 A";
  EXPECT_EQ(run.Read(File({".3 DIGITS", line}), ReadLpkfApertures), Outcome::Returned());
  EXPECT_EQ(run.At(11), (Entry{5, 50 * 0.0001F, 50 * 0.0001F}));
  EXPECT_EQ(run.At(12), (Entry{1, 20 * 0.0001F, 20 * 0.0001F}));
  EXPECT_EQ(run.Lines(), (std::vector<std::string>{
                             "Read LPKF Aperture",
                             "1/1000 resulution",
                             Scan(21, line),
                             Scan(24, line),
                             Blende("11", "50", "50", "SQUARE"),
                             Scan(48, line),
                             Scan(51, line),
                             Blende("12", "20", "20", "ROUND"),
                             "D 11 Funkt. 5 X 0.0050Y 0.0050",
                             "D 12 Funkt. 1 X 0.0020Y 0.0020",
                             "",
                         }));
}

TEST(LpkfApertures, ATrailingApertureWithoutDCodeReadsFromTheLineStart) {
  ReaderHarness run;
  EXPECT_EQ(run.Read(File({"APERTURE D12 ROUND 30 40 A APERTURE"}), ReadLpkfApertures),
            Outcome::Returned());
  EXPECT_EQ(run.At(12), (Entry{1, 30, 40}));
  EXPECT_EQ(run.At(0), (Entry{1, 12, 30}));
}

TEST(LpkfApertures, LinesThatAreNoApertureLinesArePassedOver) {
  ReaderHarness run;
  EXPECT_EQ(
      run.Read(File({"APERTURE LIST", " APERTURE D10 ROUND 1 1 A", "APERTUREX", "D10 ROUND", ""}),
               ReadLpkfApertures),
      Outcome::Returned());
  EXPECT_EQ(run.Lines(), (std::vector<std::string>{"Read LPKF Aperture", ""}));
  EXPECT_EQ(run.At(10), Entry{});
}

TEST(LpkfApertures, UnknownShapesAreShownAndEndTheProgramAfterTheLastLine) {
  ReaderHarness run;
  // After an unknown shape, the "Blende=" line names the code the entry held, from this
  // reader's list: 3 is "- -", and so are 7 and 8 (an annulus and a thermal of an earlier table).
  run.state.DCode.At(20, 0) = 3;
  run.state.DCode.At(21, 0) = 8;
  run.state.DCode.At(22, 0) = 7;
  const std::string oval = "APERTURE D10 OVAL 10 20 A";
  const std::string held = "APERTURE D20 OVAL 10 20 A";
  const std::string thermal = "APERTURE D21 OVAL 10 20 A";
  const std::string annulus = "APERTURE D22 OVAL 10 20 A";
  // ROUND ends at 62, one past the first 50 characters after the group's "D".
  const std::string far = "APERTURE D30" + std::string(45, ' ') + "ROUND 1 2 A";
  const std::string round = "APERTURE D40 ROUND 1 2 A";
  EXPECT_EQ(run.Read(File({oval, held, thermal, annulus, far, round}), ReadLpkfApertures),
            Outcome::Ended(ExitStatus::kFailure));
  // A line too long for the rest of the console line starts on a line of its own.
  EXPECT_EQ(run.Lines(), (std::vector<std::string>{
                             "Read LPKF Aperture",
                             Scan(19, oval),
                             Scan(22, oval),
                             "Unbekannte Blendenform =" + oval,
                             Blende("10", "10", "20", ""),
                             Scan(19, held),
                             Scan(22, held),
                             "Unbekannte Blendenform =" + held,
                             Blende("20", "10", "20", "- -"),
                             Scan(19, thermal),
                             Scan(22, thermal),
                             "Unbekannte Blendenform =" + thermal,
                             Blende("21", "10", "20", "- -"),
                             Scan(19, annulus),
                             Scan(22, annulus),
                             "Unbekannte Blendenform =" + annulus,
                             Blende("22", "10", "20", "- -"),
                             Zoned(" 64 "),
                             far,
                             Zoned(" 66 "),
                             far,
                             "Unbekannte Blendenform =",
                             far,
                             Blende("30", "1", "2", ""),
                             Scan(20, round),
                             Scan(22, round),
                             Blende("40", "1", "2", "ROUND"),
                             "in 'WHEEL.TXT'",
                             "... Programm beendet!",
                         }));
  EXPECT_EQ(run.At(10), Entry{});
  EXPECT_EQ(run.At(40), (Entry{1, 1, 2})) << "lines after an unknown shape are stored";
}

TEST(LpkfApertures, AKeywordEndingInsideTheWindowIsSeen) {
  ReaderHarness run;
  const std::string line = "APERTURE D30" + std::string(43, ' ') + "ROUND 1 2 A";
  EXPECT_EQ(run.Read(File({line}), ReadLpkfApertures), Outcome::Returned());
  EXPECT_EQ(run.At(30), (Entry{1, 1, 2}));
}

TEST(LpkfApertures, NumbersThatCannotBeFoundOrEndTheLineAreError5) {
  for (const char* line : {
           "APERTURE D10 ROUND 127 127",  // the Y digits end the line
           "APERTURE D10 ROUND 127",      // the X digits end the line
           "APERTURE D10 ROUND A",        // no number after the D-code
           "APERTURE D10",                // no blank after the D-code
       }) {
    SCOPED_TRACE(line);
    ReaderHarness run;
    EXPECT_EQ(run.Read(File({line}), ReadLpkfApertures), Outcome::Error(5));
  }
}

TEST(LpkfApertures, ADCodeOutsideTheTableRaisesNine) {
  for (const char* line : {"APERTURE D600 ROUND 1 1 A", "APERTURE D600 OVAL 1 1 A"}) {
    SCOPED_TRACE(line);
    ReaderHarness run;
    EXPECT_EQ(run.Read(File({line}), ReadLpkfApertures), Outcome::Error(9));
  }
}

}  // namespace
}  // namespace vortaniq::testing
