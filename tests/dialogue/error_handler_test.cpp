// The error handler's branches where only a failing disk leads: the whole program runs
// in-process over a file system that fails on purpose.
#include <gtest/gtest.h>

#include <new>
#include <set>
#include <string>

#include "dialogue/error_reporting.h"
#include "frontend/main_sequence.h"
#include "platform/posix_file_system.h"
#include "platform/program_end.h"
#include "support/faulty_file_system.h"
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

// The German notice names the failure met inside the handler; a number without a text of its
// own is named by its number.
TEST(ErrorHandlerFatalNotice, NamesTheFailureInGerman) {
  const struct {
    std::int16_t number;
    const char* notice;
  } cases[] = {
      {57, "Ger\x84te-E/A-Fehler"},
      {70, "Zugriff nicht gestattet"},
      {71, "Diskette nicht bereit"},
      {72, "Datentr\x84gerfehler"},
      {52, "Falsche Dateinummer"},
      {54, "Falscher Dateimodus"},
      {64, "Falscher Dateiname"},
      {67, "Zu viele Dateien"},
      {75, "Pfad/Datei-Zugriffsfehler"},
      {76, "Pfad nicht gefunden"},
      {53, "Fehler 53 "},
      {5, "Fehler 5 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    TempDir dir;
    dir.Write("BOARD.WHL", kWheel);
    dir.Write("BOARD.GBR", CrLfLines({"D10*", "X010000Y010000D02*", "D999*"}));
    PosixFileSystem disk;
    FaultyFileSystem files{disk};
    files.Fail(Operation::kWrite, c.number, "GBR-GBR");
    ScriptedConsole console;
    console.set_redirected(true);
    console.Feed({"1", "BOARD.WHL", "BOARD.GBR", "20", "101"});
    EXPECT_EQ(RunProgram(console, files), ExitStatus::kFailure);
    EXPECT_NE(console.transcript().find("\n" + std::string(c.notice) + " in Zeile Keine"),
              std::string::npos)
        << console.transcript();
  }
}

// Where the dialogue goes on after each error number: the file errors that a new name can cure
// resume at the Gerber prompt when they concern the Gerber file and at the menu otherwise; a
// write-protected file always resumes at the menu; every other number ends the program.
TEST(ErrorHandlerDecision, EveryNumberResumesOrEnds) {
  const std::set<int> cured_by_a_new_name = {52, 53, 55, 58, 61, 63, 64, 71, 72, 75, 76};
  for (int number = 1; number <= 255; ++number) {
    for (const char* failed_file : {"BOARD.GBR", "BOARD.WHL"}) {
      SCOPED_TRACE(std::to_string(number) + " on " + failed_file);
      TempDir dir;
      PosixFileSystem files;
      Channels channels{files};
      ScriptedConsole console;
      Platform platform{console, files, channels};
      ProgramState state;
      LoadErrorMessages(state);
      state.GerberFile = "BOARD.GBR";
      state.ErrorFileName = failed_file;
      const bool gerber = std::string(failed_file) == state.GerberFile;
      if (number == 70) {
        EXPECT_EQ(ErrorHandler(state, platform, static_cast<std::int16_t>(number)),
                  Resume::kAtMenu);
      } else if (cured_by_a_new_name.count(number) != 0) {
        EXPECT_EQ(ErrorHandler(state, platform, static_cast<std::int16_t>(number)),
                  gerber ? Resume::kAtGerberPrompt : Resume::kAtMenu);
      } else {
        try {
          ErrorHandler(state, platform, static_cast<std::int16_t>(number));
          ADD_FAILURE() << "the program must end";
        } catch (const ProgramEnd& end) {
          EXPECT_EQ(end.status, ExitStatus::kFailure);
        }
      }
    }
  }
}

// A file system whose every opening finds no memory left.
class ExhaustedFileSystem final : public FileSystem {
 public:
  explicit ExhaustedFileSystem(FileSystem& inner) : inner_(inner) {}
  std::unique_ptr<FileHandle> OpenForReading(std::string_view) override { throw std::bad_alloc(); }
  std::unique_ptr<FileHandle> OpenForWriting(std::string_view) override { throw std::bad_alloc(); }
  std::unique_ptr<FileHandle> OpenScratch() override { throw std::bad_alloc(); }
  std::optional<FileIdentity> Identify(std::string_view name) override {
    return inner_.Identify(name);
  }
  bool IsDevice(std::string_view name) override { return inner_.IsDevice(name); }
  bool IsDirectory(std::string_view name) override { return inner_.IsDirectory(name); }
  FileIdentity IdentityOf(const FileHandle& handle) override { return inner_.IdentityOf(handle); }
  std::vector<DirectoryEntry> List(std::string_view pattern) override {
    return inner_.List(pattern);
  }
  std::string CurrentDirectory() override { return inner_.CurrentDirectory(); }
  void ChangeDirectory(std::string_view path) override { inner_.ChangeDirectory(path); }
  std::uint64_t FreeSpace() override { return inner_.FreeSpace(); }
  void CopyFile(std::string_view source, std::string_view target) override {
    inner_.CopyFile(source, target);
  }
  void Rename(std::string_view source, std::string_view target) override {
    inner_.Rename(source, target);
  }
  void Remove(std::string_view name) override { inner_.Remove(name); }

 private:
  FileSystem& inner_;
};

TEST(ErrorHandlerDecision, RunningOutOfMemoryIsError7) {
  TempDir dir;
  dir.Write("BOARD.WHL", kWheel);
  PosixFileSystem disk;
  ExhaustedFileSystem files{disk};
  ScriptedConsole console;
  console.Feed({"1", "BOARD.WHL"});
  EXPECT_EQ(RunProgram(console, files), ExitStatus::kFailure);
  EXPECT_NE(console.transcript().find(" 7  Out of memory\nProgram terminated after ERROR \n"),
            std::string::npos)
      << console.transcript();
}

}  // namespace
}  // namespace vortaniq
