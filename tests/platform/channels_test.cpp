#include "platform/channels.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/native_file_system.h"
#include "platform/numbered_error.h"
#include "support/faulty_file_system.h"
#include "support/numbered_errors.h"
#include "support/temp_dir.h"

namespace vortaniq {
namespace {

using testing::TempDir;

std::string ReadAll(InputChannel& channel) {
  std::string bytes;
  for (int c = channel.Get(); c != InputChannel::kEnd; c = channel.Get())
    bytes.push_back(static_cast<char>(c));
  return bytes;
}

class ChannelsTest : public ::testing::Test {
 protected:
  TempDir dir;
  NativeFileSystem posix;
  FaultyFileSystem files{posix};
  Channels channels{files};
};

TEST_F(ChannelsTest, InputPeeksWithoutTakingAndEndsAtCtrlZ) {
  dir.Write("A.TXT", std::string("AB\r\n\x1a"
                                 "CD",
                                 7));
  channels.OpenInput(1, "A.TXT");
  InputChannel& input = channels.Input(1);
  EXPECT_EQ(input.Peek(), 'A');
  EXPECT_EQ(input.Peek(), 'A');
  EXPECT_EQ(input.Get(), 'A');
  EXPECT_EQ(ReadAll(input), "B\r\n");
  EXPECT_TRUE(input.AtEnd());
  EXPECT_EQ(input.Get(), InputChannel::kEnd);
}

TEST_F(ChannelsTest, InputReadsBytesAboveCodeOneHundredTwentySevenAndNulAsTheyAre) {
  dir.Write("B.BIN", std::string("\xff\x80\0z", 4));
  channels.OpenInput(1, "B.BIN");
  EXPECT_EQ(ReadAll(channels.Input(1)), std::string("\xff\x80\0z", 4));
}

TEST_F(ChannelsTest, EmptyFileIsAtItsEndAtOnce) {
  dir.Write("EMPTY", "");
  channels.OpenInput(1, "EMPTY");
  EXPECT_TRUE(channels.Input(1).AtEnd());
}

// Files larger than the buffer: every byte arrives once, in order, and a Ctrl-Z in a later
// buffer still ends the file.
TEST_F(ChannelsTest, InputCrossesBufferBoundaries) {
  std::string big;
  for (int i = 0; i < 200000; ++i) big.push_back(static_cast<char>('A' + i % 23));
  dir.Write("BIG", big + "\x1a" + "tail");
  channels.OpenInput(1, "BIG");
  EXPECT_EQ(ReadAll(channels.Input(1)), big);
}

TEST_F(ChannelsTest, OutputCountsColumnsAndWritesCrLf) {
  channels.OpenOutput(2, "OUT.SCR");
  OutputChannel& out = channels.Output(2);
  EXPECT_EQ(out.Column(), 0);
  out.Write("GRID MIL;");
  EXPECT_EQ(out.Column(), 9);
  out.Write("\t\x01\n");  // control bytes take no column, a LF alone does not end the line
  EXPECT_EQ(out.Column(), 9);
  out.Write("\x81\xff");  // bytes of code 128 and above do
  EXPECT_EQ(out.Column(), 11);
  out.LineEnd();
  EXPECT_EQ(out.Column(), 0);
  out.Write("AB\rC");
  EXPECT_EQ(out.Column(), 1);
  EXPECT_EQ(out.LineWidth(), 0);
  channels.Close(2);
  EXPECT_EQ(dir.Read("OUT.SCR"), "GRID MIL;\t\x01\n\x81\xff\r\nAB\rC");
}

// Many buffers' worth, written while the next buffer fills: every byte arrives, in order.
TEST_F(ChannelsTest, LargeOutputArrivesWholeAndInOrder) {
  std::string expected;
  channels.OpenOutput(2, "BIG.SCR");
  for (int i = 0; i < 300000; ++i) {
    const std::string line = "WIRE " + std::to_string(i);
    channels.Output(2).Write(line);
    channels.Output(2).LineEnd();
    expected += line + "\r\n";
  }
  channels.Close(2);
  EXPECT_EQ(dir.Read("BIG.SCR"), expected);
}

TEST_F(ChannelsTest, ChannelNumbersAndModes) {
  dir.Write("IN.TXT", "x");
  EXPECT_ERROR(kBadFileNumber, channels.OpenInput(3, "IN.TXT"));
  EXPECT_ERROR(kBadFileNumber, channels.OpenOutput(0, "OUT.TXT"));
  EXPECT_ERROR(kBadFileNumber, channels.Input(1));
  EXPECT_ERROR(kBadFileNumber, channels.Output(7));
  EXPECT_ERROR(kBadFileNumber, channels.Input(5));

  channels.OpenInput(1, "IN.TXT");
  channels.OpenOutput(7, "OUT.TXT");
  EXPECT_TRUE(channels.IsOpen(1));
  EXPECT_TRUE(channels.IsOpen(7));
  EXPECT_FALSE(channels.IsOpen(2));
  EXPECT_ERROR(kBadFileMode, channels.Output(1));
  EXPECT_ERROR(kBadFileMode, channels.Input(7));
  EXPECT_ERROR(kFileAlreadyOpen, channels.OpenInput(1, "IN.TXT"));
  EXPECT_ERROR(kFileAlreadyOpen, channels.OpenOutput(7, "OTHER.TXT"));
  EXPECT_FALSE(dir.Exists("OTHER.TXT"));
}

TEST_F(ChannelsTest, OpeningAMissingFileLeavesTheChannelClosed) {
  EXPECT_ERROR(kFileNotFound, channels.OpenInput(1, "NONE.GBR"));
  EXPECT_FALSE(channels.IsOpen(1));
  EXPECT_ERROR(kPathNotFound, channels.OpenOutput(2, "NODIR\\X.SCR"));
  EXPECT_FALSE(channels.IsOpen(2));
}

// A Gerber file named like its own script: the script must not empty the file being read, under
// whatever spelling of its name.
TEST_F(ChannelsTest, FileHeldByAnotherChannelIsNotOpenedForOutput) {
  dir.Write("sub/GBR-SCR.SCR", "G54D10*\r\n");
  for (const char* script_name :
       {"SUB\\GBR-SCR.SCR", "sub/gbr-scr.scr", "C:SUB\\..\\SUB\\GBR-SCR.SCR"}) {
    SCOPED_TRACE(script_name);
    channels.OpenInput(1, "SUB/GBR-SCR.SCR");
    EXPECT_ERROR(kFileAlreadyOpen, channels.OpenOutput(2, script_name));
    EXPECT_FALSE(channels.IsOpen(2));
    EXPECT_EQ(dir.Read("sub/GBR-SCR.SCR"), "G54D10*\r\n");
    channels.Close(1);
  }
  channels.OpenOutput(7, "TMP.TMP");
  EXPECT_ERROR(kFileAlreadyOpen, channels.OpenOutput(2, "tmp.tmp"));
  channels.OpenOutput(2, "OTHER.SCR");
}

TEST_F(ChannelsTest, ClosingIsSafeTwiceAndForUnusedNumbers) {
  channels.Close(1);
  channels.Close(9);
  channels.OpenOutput(2, "A.SCR");
  channels.Output(2).Write("X");
  channels.Close(2);
  channels.Close(2);
  EXPECT_FALSE(channels.IsOpen(2));
  EXPECT_EQ(dir.Read("A.SCR"), "X");
}

// Disk full while the buffer goes out at the close: the close reports it, the channel is closed
// all the same, and the channel can be opened again.
TEST_F(ChannelsTest, CloseReportsTheFailedFlushAndClosesAnyway) {
  files.Fail(FaultyFileSystem::Operation::kWrite, kDiskFull, "SCR", 3);
  channels.OpenOutput(2, "A.SCR");
  channels.Output(2).Write("ABCDEF");
  EXPECT_ERROR(kDiskFull, channels.Close(2));
  EXPECT_FALSE(channels.IsOpen(2));
  EXPECT_EQ(dir.Read("A.SCR"), "ABC");
  files.Heal();
  channels.OpenOutput(2, "A.SCR");
  channels.Close(2);
}

// Full buffers go to the disk while the next one fills: when the disk is full, a later write
// (or the close) reports it, and no close reports success for bytes that were never written.
TEST_F(ChannelsTest, DiskFullDuringWritingIsNeverReportedAsSuccess) {
  files.Fail(FaultyFileSystem::Operation::kWrite, kDiskFull, "", 100000);
  channels.OpenOutput(2, "B.SCR");
  const std::string block(1000, 'y');
  bool failed = false;
  try {
    for (int i = 0; i < 4000; ++i) channels.Output(2).Write(block);
  } catch (const NumberedError& error) {
    EXPECT_EQ(error.number(), kDiskFull);
    failed = true;
  }
  EXPECT_TRUE(failed);
  EXPECT_TRUE(channels.IsOpen(2));
  channels.Close(2);  // the bytes that failed are not written a second time
  EXPECT_EQ(dir.Read("B.SCR").size(), 100000U);
}

// The last full buffer fails while the program writes the rest: the close reports it.
TEST_F(ChannelsTest, FailedLastBufferIsReportedByTheClose) {
  files.Fail(FaultyFileSystem::Operation::kWrite, kDiskFull, "", 1000);
  channels.OpenOutput(2, "C.SCR");
  const std::string block(1000, 'z');
  for (int i = 0; i < 300; ++i) channels.Output(2).Write(block);  // one buffer, and part of two
  EXPECT_ERROR(kDiskFull, channels.Close(2));
  EXPECT_FALSE(channels.IsOpen(2));
  EXPECT_EQ(dir.Read("C.SCR").size(), 1000U);
}

TEST_F(ChannelsTest, ReadErrorIsRaisedFromTheRead) {
  dir.Write("BAD.GBR", std::string(70000, 'x'));
  files.Fail(FaultyFileSystem::Operation::kRead, kDeviceIoError, "BAD", 65536);
  channels.OpenInput(1, "BAD.GBR");
  InputChannel& input = channels.Input(1);
  for (int i = 0; i < 65536; ++i) ASSERT_EQ(input.Get(), 'x');
  EXPECT_ERROR(kDeviceIoError, input.Get());
}

TEST_F(ChannelsTest, CloseAllQuietlySwallowsFailures) {
  files.Fail(FaultyFileSystem::Operation::kClose, kDeviceIoError);
  dir.Write("IN", "1");
  channels.OpenInput(1, "IN");
  channels.OpenOutput(2, "OUT");
  channels.OpenOutput(7, "TMP");
  channels.CloseAllQuietly();
  EXPECT_FALSE(channels.IsOpen(1));
  EXPECT_FALSE(channels.IsOpen(2));
  EXPECT_FALSE(channels.IsOpen(7));
}

}  // namespace
}  // namespace vortaniq
