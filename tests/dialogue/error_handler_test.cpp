// The error handler's branches where only a failing disk leads: the whole program runs
// in-process over a file system that fails on purpose.
#include <gtest/gtest.h>

#include <string>

#include "frontend/main_sequence.h"
#include "support/faulty_file_system.h"
#include "platform/posix_file_system.h"
#include "support/scripted_console.h"
#include "support/temp_dir.h"

namespace vortaniq {
namespace {

using testing::CrLfLines;
using testing::TempDir;
using Operation = FaultyFileSystem::Operation;

constexpr char kWheel[] = "D010 draw 0.010inch\r\nD011 round 0.060inch\r\n";

class ErrorHandlerTest : public ::testing::Test {
 protected:
  ErrorHandlerTest() {
    dir_.Write("BOARD.WHL", kWheel);
    dir_.Write("BOARD.GBR",
               CrLfLines({"D10*", "X010000Y010000D02*", "X020000Y010000D01*", "D02M02*"}));
    dir_.Write("BOARD.CMP", CrLfLines({"D11*", "X010000Y010000D03*", "D02M02*"}));
  }
  // Runs the program with the answers; returns its exit status.
  ExitStatus Run(std::initializer_list<std::string_view> answers) {
    console_.Feed(answers);
    return RunProgram(console_, files_);
  }
  [[nodiscard]] bool Shows(const std::string& text) const {
    return console_.transcript().find(text) != std::string::npos;
  }

  TempDir dir_;
  PosixFileSystem disk_;
  FaultyFileSystem files_{disk_};
  ScriptedConsole console_;
};

TEST_F(ErrorHandlerTest, WriteProtectedScriptReturnsToTheMenu) {
  files_.Fail(Operation::kOpenForWriting, 70, "GBR-GBR");
  EXPECT_EQ(Run({"1", "BOARD.WHL", "BOARD.GBR", "20", "101", "6"}), ExitStatus::kNormal);
  EXPECT_TRUE(Shows("\nDisk write protected\n or file already open\n GBR-GBR.SCR\n"))
      << console_.transcript();
  EXPECT_TRUE(Shows("Program end\n"));
}

// A full disk while the script is written is reported with the script's name; the script that
// was abandoned does not stand in the way of the next conversion.
TEST_F(ErrorHandlerTest, DiskFullDuringAConversionLetsTheNextOneRun) {
  files_.Fail(Operation::kWrite, 61, "GBR-GBR", 40);
  EXPECT_EQ(
      Run({"1", "BOARD.WHL", "BOARD.GBR", "20", "101", "1", "BOARD.WHL", "BOARD.CMP", "20", "101"}),
      ExitStatus::kNormal);
  EXPECT_TRUE(Shows("\nDisk full\nGBR-GBR.SCR\n \n")) << console_.transcript();
  EXPECT_TRUE(Shows("Start EAGLE and load SCRIPT :"));
  EXPECT_TRUE(dir_.Exists("GBR-CMP.SCR"));
  EXPECT_EQ(dir_.Read("TX.SCR").substr(0, 15), "Grid MIL 50 ON;");
}

// A fatal error while the script is open: closing it meets the full disk inside the handler,
// which ends the program with the German notice of that failure.
TEST_F(ErrorHandlerTest, FailureInsideTheHandlerEndsWithAFatalNotice) {
  dir_.Write("BOARD.GBR", CrLfLines({"D10*", "X010000Y010000D02*", "D999*"}));
  files_.Fail(Operation::kWrite, 61, "GBR-GBR");
  console_.set_redirected(true);
  EXPECT_EQ(Run({"1", "BOARD.WHL", "BOARD.GBR", "20", "101"}), ExitStatus::kFailure);
  EXPECT_TRUE(Shows(" 9  Subscript out of range\nProgram terminated after ERROR \n"))
      << console_.transcript();
  // The notice is one text; the screen's edge breaks it after 80 characters.
  EXPECT_TRUE(
      Shows("\nDiskette/Festplatte voll in Zeile Keine Zeilennummer in Modul VORTANIQ an "
            "Adress\ne 1F3A:0B6E\n"))
      << console_.transcript();
}

}  // namespace
}  // namespace vortaniq
