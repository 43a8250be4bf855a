// The aperture table's bounds, its listing, and the report of unknown shapes.
#include "state/aperture_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "apertures/aperture_listing.h"
#include "platform/channels.h"
#include "platform/native_file_system.h"
#include "platform/program_end.h"
#include "support/numbered_errors.h"
#include "support/scripted_console.h"

namespace vortaniq {
namespace {

TEST(ApertureTable, EveryFieldOfEveryEntryStartsAtZeroAndOutsideIndicesRaiseNine) {
  ApertureTable table;
  EXPECT_EQ(table.At(0, 0), 0.0F);
  EXPECT_EQ(table.At(500, 3), 0.0F);
  table.At(500, 3) = 2.5F;
  EXPECT_EQ(std::as_const(table).At(500, 3), 2.5F);
  const struct {
    int entry;
    int field;
  } outside[] = {{-1, 0}, {501, 0}, {0, 4}, {0, -1}, {999, 1}};
  for (const auto& index : outside) {
    SCOPED_TRACE(std::to_string(index.entry) + "," + std::to_string(index.field));
    EXPECT_ERROR(kSubscriptOutOfRange, table.At(index.entry, index.field) = 1.0F);
    EXPECT_ERROR(kSubscriptOutOfRange, (void)std::as_const(table).At(index.entry, index.field));
  }
}

TEST(ApertureListing, ShowsDefinedEntriesFromOneUpInThePicturesOfTheListing) {
  ProgramState state;
  auto set = [&state](int d, float shape, float x, float y) {
    state.DCode.At(d, 0) = shape;
    state.DCode.At(d, 1) = x;
    state.DCode.At(d, 2) = y;
  };
  set(0, 3.0F, 0.1F, 0.1F);  // entry 0 is never shown
  set(500, 2.0F, 0.0393701F, -1.27F);
  set(10, 3.0F, 0.05F, 0.0F);
  set(11, 0.0F, 0.5F, 0.5F);      // sizes without a shape: no aperture
  set(12, 6.0F, 100.0F, 0.025F);  // too wide for the picture
  ScriptedConsole console;
  console.SetColour(14, 0);
  ListApertures(state, console);
  EXPECT_EQ(console.TranscriptLines(), (std::vector<std::string>{
                                           "D 10 Funkt. 3 X 0.0500Y 0.0000",
                                           "D 12 Funkt. 6 X%100.0000Y 0.0250",
                                           "D500 Funkt. 2 X 0.0394Y-1.2700",
                                       }));
  EXPECT_EQ(console.CellAt(1, 1).foreground, 14) << "the listing keeps the colour in force";
}

TEST(ApertureListing, AnEmptyTableListsNothing) {
  ProgramState state;
  ScriptedConsole console;
  ListApertures(state, console);
  EXPECT_EQ(console.transcript(), "");
}

TEST(UnknownShapeReport, ShowsTheLineBlackOnRedThenLightRedAndEndsTheProgramAtTheEnd) {
  ProgramState state;
  state.WheelFileName = "C:\\CAD\\BOARD.WHL";
  ScriptedConsole console;
  NativeFileSystem files;
  Channels channels(files);
  Platform platform{console, files, channels};
  UnknownShapeReport report;
  report.FinishIfAny(state, platform);  // nothing reported: nothing written, no end
  EXPECT_EQ(console.transcript(), "");

  report.Report(console, "D10 Blob 0.05");
  report.Report(console, "D11 CROSS");
  EXPECT_EQ(report.count(), 2);
  EXPECT_EQ(console.foreground(), 7);
  EXPECT_EQ(console.background(), 0);
  EXPECT_EQ(console.CellAt(1, 1).foreground, 0);
  EXPECT_EQ(console.CellAt(1, 1).background, 4);
  EXPECT_EQ(console.CellAt(1, 24).background, 4);
  EXPECT_EQ(console.CellAt(1, 25).foreground, 12);
  EXPECT_EQ(console.CellAt(1, 25).background, 0);
  try {
    report.FinishIfAny(state, platform);
    ADD_FAILURE() << "the program goes on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, ExitStatus::kFailure);
  }
  EXPECT_EQ(console.TranscriptLines(), (std::vector<std::string>{
                                           "Unbekannte Blendenform =D10 BLOB 0.05",
                                           "Unbekannte Blendenform =D11 CROSS",
                                           "in 'C:\\CAD\\BOARD.WHL'",
                                           "... Programm beendet!",
                                       }));
  EXPECT_EQ(console.CellAt(3, 1).foreground, 7);
  EXPECT_EQ(console.CellAt(4, 1).background, 0);
}

}  // namespace
}  // namespace vortaniq
