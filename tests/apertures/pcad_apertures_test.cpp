// The PCAD 4.55 aperture reader over small TAB-separated files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apertures/aperture_readers.h"
#include "apertures/reader_harness.h"

namespace vortaniq::testing {
namespace {

// Sizes are mils, divided as singles.
constexpr float Mils(float mils) { return mils / 1000.0F; }

const std::string kStop = "STOP in Zeile Keine Zeilennummer in Modul VORTANIQ an Adresse 2B14:03C6";

TEST(PcadApertures, StoresRoundAndSquareLinesByTheirTabs) {
  const struct {
    const char* line;
    int d;
    Entry entry;
  } cases[] = {
      {"1\t10 ROUND\t60\t60", 10, {3, Mils(60), Mils(60)}},
      {"2\t11 square\t50\t75", 11, {5, Mils(50), Mils(75)}},
      {"1\t10 ROUND\t60\t60\t5", 10, {3, Mils(60), Mils(605)}},  // TABs inside a number vanish
      {"a\tb\t12 ROUND x\t 7.5 mil\t8.25", 12, {3, Mils(7.5F), Mils(8.25F)}},
      {"1\tROUND\t60\t60", 0, {3, Mils(60), Mils(60)}},  // no D-code digits: entry 0
      {"1\t2.5 ROUND\t1\t1", 2, {3, Mils(1), Mils(1)}},  // halves to even
      {"1\t3.5 SQUARE\t1\t1", 4, {5, Mils(1), Mils(1)}},
      {"1\t13 SQUARE ROUND\t1\t2", 13, {3, Mils(1), Mils(2)}},  // list order decides
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.line);
    ReaderHarness run;
    EXPECT_EQ(run.Read(File({row.line}), ReadPcadApertures), Outcome::Returned());
    EXPECT_EQ(run.At(row.d), row.entry);
  }
}

TEST(PcadApertures, OtherKeywordsAndFirstFieldKeywordsStoreNothing) {
  for (const char* line : {"1\t10 ROUND _R_\t60\t60", "1\t10 _-_\t60\t60", "1\t10 _O_\t60\t60",
                           "1\t10 _ _\t60\t60", "ROUND\t10\t20", "ROUND", "no keyword\there", ""}) {
    SCOPED_TRACE(line);
    ReaderHarness run;
    EXPECT_EQ(run.Read(File({line}), ReadPcadApertures), Outcome::Returned());
    EXPECT_EQ(run.At(10), Entry{});
    EXPECT_EQ(run.Lines(), (std::vector<std::string>{"PCAD-Format wird gelesen",
                                                     "PCAD Aperture file WHEEL.TXT"}));
  }
}

TEST(PcadApertures, ListsInYellowAndSetsTheCoordinateDivisorToOne) {
  ReaderHarness run;
  const std::string file =
      File({"PCAD aperture list", "1\t10 ROUND\t60\t60", "2\t11 square\t50\t75"});
  EXPECT_EQ(run.Read(file, ReadPcadApertures), Outcome::Returned());
  EXPECT_EQ(run.Lines(), (std::vector<std::string>{
                             "PCAD-Format wird gelesen",
                             "D 10 Funkt. 3 X 0.0600Y 0.0600",
                             "D 11 Funkt. 5 X 0.0500Y 0.0750",
                             "PCAD Aperture file WHEEL.TXT",
                         }));
  EXPECT_EQ(run.console.CellAt(2, 1).foreground, 14);
  EXPECT_EQ(run.console.CellAt(4, 1).foreground, 7);
  EXPECT_EQ(run.state.CoordDivisor, 1.0F);
  EXPECT_EQ(run.state.ShapeKeywords[8], "_ _");
}

TEST(PcadApertures, AMissingTabAfterTheKeywordStopsTheProgram) {
  for (const char* line : {"1\t10 ROUND\t60", "1\t10 ROUND 60 60", "1\t10 _O_\t60"}) {
    SCOPED_TRACE(line);
    ReaderHarness run;
    EXPECT_EQ(run.Read(File({"1\t9 ROUND\t1\t1", line, "1\t11 ROUND\t1\t1"}), ReadPcadApertures),
              Outcome::Ended(ExitStatus::kFailure));
    EXPECT_EQ(run.Lines(), (std::vector<std::string>{"PCAD-Format wird gelesen", "nix tab gefunden",
                                                     "", "", kStop}));
    EXPECT_EQ(run.At(9).shape, 3.0F);
    EXPECT_EQ(run.At(11), Entry{});
  }
}

TEST(PcadApertures, NoTabBeforeARoundKeywordIsError5) {
  ReaderHarness run;
  EXPECT_EQ(run.Read(File({"10 ROUND\t60\t60"}), ReadPcadApertures), Outcome::Error(5));
}

TEST(PcadApertures, DCodesOutsideTheTableRaiseNine) {
  for (const char* line : {"1\t501 ROUND\t1\t1", "1\t-5 SQUARE\t1\t1"}) {
    SCOPED_TRACE(line);
    ReaderHarness run;
    EXPECT_EQ(run.Read(File({line}), ReadPcadApertures), Outcome::Error(9));
  }
}

TEST(PcadApertures, WarnsAboutTheMostRecentXAbove516Mils) {
  ReaderHarness run;
  const std::string file = File({
      "1\t10 ROUND\t600\t600",
      "1\tX _O_\t1\t1",  // stores nothing, and its own X is never read
      "1\t11 ROUND\t516\t600",
  });
  EXPECT_EQ(run.Read(file, ReadPcadApertures), Outcome::Returned());
  const std::string warning = "Blende unzulaessige Groesse!/Aperture to great!";
  EXPECT_EQ(run.Lines(), (std::vector<std::string>{
                             "PCAD-Format wird gelesen",
                             warning,
                             " ",
                             warning,
                             " ",
                             "D 10 Funkt. 3 X 0.6000Y 0.6000",
                             "D 11 Funkt. 3 X 0.5160Y 0.6000",
                             "PCAD Aperture file WHEEL.TXT",
                         }));
  EXPECT_EQ(run.console.CellAt(2, 1).foreground, 4);
  EXPECT_EQ(run.console.CellAt(2, 1).background, 7);
  EXPECT_EQ(run.console.CellAt(3, 1).background, 0);
  EXPECT_EQ(run.At(10), (Entry{3, Mils(600), Mils(600)}));
}

}  // namespace
}  // namespace vortaniq::testing
