// The Tango wheel reader over small wheel files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apertures/aperture_readers.h"
#include "apertures/reader_harness.h"

namespace vortaniq::testing {
namespace {

// Sizes are thousandths of an inch, divided as singles.
constexpr float Mils(float thousandths) { return thousandths / 1000.0F; }

TEST(TangoWheel, StoresAndShowsEachApertureLine) {
  const struct {
    const char* line;
    int d;
    Entry entry;
    const char* shown;
  } cases[] = {
      {"    D10  ELLIPSE   X_50  Y_50", 10, {1, Mils(50), Mils(50)}, "D 10 ELLI 0.0500  0.0500 "},
      {"    D11  RD RECT   X_60  Y_30", 11, {4, Mils(60), Mils(30)}, "D 11 RD R 0.0600  0.0300 "},
      {"    d12  sq rect   x_25", 12, {5, Mils(25), 0}, "D 12 SQ R 0.0250  0.0000 "},
      {"    D13  --------  Y_15", 13, {2, 0, Mils(15)}, "D 13 ---- 0.0000  0.0150 "},
      {"    D14  OVAL SQ RECT X_70 Y_80", 14, {5, Mils(70), Mils(80)}, "D 14 SQ R 0.0700  0.0800 "},
      {"    D15  OVAL X_12.5 Y_7", 15, {6, Mils(12.5F), Mils(7)}, "D 15 OVAL 0.0125  0.0070 "},
      {"    D16  OVAL X_12000 Y_7", 16, {6, Mils(12000), Mils(7)}, "D 16 OVAL %12.0000  0.0070 "},
      {"XXXXD500 ELLIPSE X_1", 500, {1, Mils(1), 0}, "D500 ELLI 0.0010  0.0000 "},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.line);
    ReaderHarness run;
    EXPECT_EQ(run.Read(File({row.line}), ReadTangoWheel), Outcome::Returned());
    EXPECT_EQ(run.At(row.d), row.entry);
    EXPECT_EQ(run.Lines(), (std::vector<std::string>{row.shown, "TANGO wheel file WHEEL.TXT"}));
  }
}

TEST(TangoWheel, PassesOverOtherLinesAndNeverListsTheTable) {
  ReaderHarness run;
  run.state.ShapeKeywords[7] = "KEPT";
  const std::string file = File({
      "Tango aperture table",
      "",
      "   D10 ELLIPSE X_50",  // "D" in column 4
      "D",
      "    D20  ELLIPSE   X_40  Y_40",
  });
  EXPECT_EQ(run.Read(file, ReadTangoWheel), Outcome::Returned());
  EXPECT_EQ(run.Lines(),
            (std::vector<std::string>{"D 20 ELLI 0.0400  0.0400 ", "TANGO wheel file WHEEL.TXT"}));
  EXPECT_EQ(run.At(10), Entry{});
  EXPECT_EQ(run.state.ShapeKeywords[3], "ELLIPSE");
  EXPECT_EQ(run.state.ShapeKeywords[7], "KEPT");
  EXPECT_EQ(run.state.CoordDivisor, 10.0F);
  EXPECT_EQ(run.state.UnitFactor, 1.0F);
}

TEST(TangoWheel, DCodeZeroEndsTheReaderAtOnce) {
  ReaderHarness run;
  const std::string file = File({
      "    D10  ELLIPSE   X_50  Y_50",
      "    DCODE  SHAPE",
      "    D11  ELLIPSE   X_60  Y_60",
      "    D12  UNKNOWN",
  });
  EXPECT_EQ(run.Read(file, ReadTangoWheel), Outcome::Returned());
  EXPECT_EQ(run.Lines(), (std::vector<std::string>{"D 10 ELLI 0.0500  0.0500 "}));
  EXPECT_EQ(run.At(11), Entry{});
  EXPECT_FALSE(run.channels.Input(1).AtEnd()) << "the later lines stay unread";
}

TEST(TangoWheel, ALineEndingAtItsDHasDCodeZeroAndEndsTheReader) {
  ReaderHarness run;
  const std::string file =
      File({"    D10  ELLIPSE   X_50  Y_50", "    D", "    D11  ELLIPSE   X_60  Y_60"});
  EXPECT_EQ(run.Read(file, ReadTangoWheel), Outcome::Returned());
  EXPECT_EQ(run.Lines(), (std::vector<std::string>{"D 10 ELLI 0.0500  0.0500 "}));
  EXPECT_EQ(run.At(11), Entry{});
}

TEST(TangoWheel, ADCodeAbove516EndsTheProgramAtOnce) {
  ReaderHarness run;
  const std::string file = File({
      "    D10  ELLIPSE   X_50  Y_50",
      "    D517 ELLIPSE",
      "    D11  ELLIPSE   X_60  Y_60",
  });
  EXPECT_EQ(run.Read(file, ReadTangoWheel), Outcome::Ended(ExitStatus::kFailure));
  EXPECT_EQ(run.Lines(),
            (std::vector<std::string>{"D 10 ELLI 0.0500  0.0500 ", "Blende unzulaessig Gross!",
                                      "programm wird beendet!"}));
  EXPECT_EQ(run.At(11), Entry{});
}

TEST(TangoWheel, DCodesThatPassTheLimitButNotTheTableRaiseNine) {
  for (const char* line : {"    D501 ELLIPSE", "    D516 OVAL", "    D-3  ELLIPSE X_1"}) {
    SCOPED_TRACE(line);
    ReaderHarness run;
    EXPECT_EQ(run.Read(File({line}), ReadTangoWheel), Outcome::Error(9));
  }
}

TEST(TangoWheel, UnknownShapesAreShownAndEndTheProgramAfterTheLastLine) {
  ReaderHarness run;
  const std::string file = File({
      "    D10  ELLIPSE   X_50  Y_50",
      "    D11  Target    X_50",
      "    D516 CROSS",  // beyond the table, but only unreadable
      "    D12  OVAL      X_10  Y_20",
  });
  EXPECT_EQ(run.Read(file, ReadTangoWheel), Outcome::Ended(ExitStatus::kFailure));
  EXPECT_EQ(run.Lines(), (std::vector<std::string>{
                             "D 10 ELLI 0.0500  0.0500 ",
                             "Unbekannte Blendenform =    D11  TARGET    X_50",
                             "Unbekannte Blendenform =    D516 CROSS",
                             "D 12 OVAL 0.0100  0.0200 ",
                             "in 'WHEEL.TXT'",
                             "... Programm beendet!",
                         }));
}

}  // namespace
}  // namespace vortaniq::testing
