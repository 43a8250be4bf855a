#include "text/file_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/channels.h"
#include "platform/native_file_system.h"
#include "platform/numbered_error.h"
#include "support/numbered_errors.h"
#include "support/temp_dir.h"

namespace vortaniq {
namespace {

using testing::ErrorNumberOf;

// A file that hands out its bytes a few at a time, so that every line end, quote and Ctrl-Z
// also meets the edge of the channel's buffer.
class TrickleFile final : public FileHandle {
 public:
  TrickleFile(std::string bytes, std::size_t most_per_read)
      : bytes_(std::move(bytes)), most_per_read_(most_per_read) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min({size, most_per_read_, bytes_.size() - next_});
    std::memcpy(buffer, bytes_.data() + next_, count);
    next_ += count;
    return count;
  }
  void Write(const char*, std::size_t) override { Raise(kBadFileMode); }
  void Close() override {}

 private:
  std::string bytes_;
  std::size_t most_per_read_;
  std::size_t next_ = 0;
};

constexpr std::size_t kReadSizes[] = {1, 2, 3, 1 << 20};

template <typename Reader>
std::vector<std::string> ReadAll(const std::string& bytes, std::size_t most_per_read, Reader read) {
  InputChannel channel(std::make_unique<TrickleFile>(bytes, most_per_read));
  std::vector<std::string> items;
  while (!channel.AtEnd()) items.push_back(read(channel));
  EXPECT_EQ(ErrorNumberOf([&] { read(channel); }), kInputPastEnd);
  return items;
}

struct ReadCase {
  std::string bytes;
  std::vector<std::string> items;
};

TEST(ReadLineTest, LineEnds) {
  const std::string lf_only = "AB\nCD\n";
  const ReadCase cases[] = {
      {"AB\r\nCD\r\n", {"AB", "CD"}},
      {"AB\rCD", {"AB", "CD"}},
      {lf_only, {lf_only}},
      {"\r\n\r\n", {"", ""}},
      {"AB\r\r\n", {"AB", ""}},
      {"AB", {"AB"}},
      {"AB\r\n\x1a"
       "CD\r\nEF",
       {"AB"}},
      {"AB\x1a"
       "CD",
       {"AB"}},
      {"", {}},
      {"\x1a", {}},
      {std::string("A\0B\0\r\n\0", 7), {"AB", ""}},
      // A CR directly behind a lone LF belongs to the line; the next CR ends it.
      {"A\n\rB\rC", {"A\n\rB", "C"}},
      {"A\n\r\nB\r", {"A\n\r\nB"}},
      {"\n\r\r\n", {"\n\r"}},
  };
  for (const ReadCase& c : cases) {
    for (const std::size_t most : kReadSizes) {
      SCOPED_TRACE("\"" + c.bytes + "\" read " + std::to_string(most) + " at a time");
      EXPECT_EQ(ReadAll(c.bytes, most, [](InputChannel& channel) { return ReadLine(channel); }),
                c.items);
    }
  }
}

// The line rules taken one byte at a time, as the reader must apply them however it scans.
std::vector<std::string> LinesByTheRules(const std::string& bytes) {
  const std::string data = bytes.substr(0, bytes.find('\x1a'));  // nothing behind a Ctrl-Z
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < data.size()) {
    std::string line;
    while (i < data.size()) {
      const char c = data[i++];
      if (c == '\0') continue;
      const bool behind_lone_line_feed = !line.empty() && line.back() == '\n';
      if (c == '\r' && !behind_lone_line_feed) {
        if (i < data.size() && data[i] == '\n') ++i;
        break;
      }
      line += c;
    }
    lines.push_back(line);
  }
  return lines;
}

// Lines of every length, with the bytes the rules act on (and other control bytes and bytes
// above 127, which they do not) at every place within the reader's scan.
// Aperture files: a LF that does not follow a CR is read as CR LF.
TEST(ReadLineTest, ALoneLineFeedCanEndTheLine) {
  const ReadCase cases[] = {
      {"AB\nCD\n", {"AB", "CD"}},
      {"AB\r\nCD\nEF", {"AB", "CD", "EF"}},
      {"AB\n\nCD", {"AB", "", "CD"}},
      {"AB\n\r\nCD", {"AB", "", "CD"}},
      {"AB\rCD\n", {"AB", "CD"}},
      {std::string("A\0B\n\x1a"
                   "CD\n",
                   7),
       {"AB"}},
  };
  for (const ReadCase& c : cases) {
    for (const std::size_t most : kReadSizes) {
      SCOPED_TRACE("\"" + c.bytes + "\" read " + std::to_string(most) + " at a time");
      EXPECT_EQ(ReadAll(c.bytes, most,
                        [](InputChannel& channel) {
                          std::string line;
                          ReadLine(channel, line, LoneLineFeed::kEndsTheLine);
                          return line;
                        }),
                c.items);
    }
  }
}

// A line is read no further than asked, so that no line of any length fills the memory: a
// longer one comes back cut one character beyond, and the next read goes on where it stopped.
TEST(ReadLineTest, ALineIsTakenNoFurtherThanAsked) {
  struct Case {
    std::string bytes;
    std::vector<std::string> items;  // "+" after a cut line
  };
  const Case cases[] = {
      {"ABC\r\nDEFG\r\n", {"ABC", "DEFG"}},  {"ABCDE\r\nX", {"ABCDE+", "", "X"}},
      {"ABCDEFGH\r\n", {"ABCDE+", "FGH"}},   {std::string("AB\0CDEF", 7), {"ABCDE+", "F"}},
      {"ABCD\n\rEF", {"ABCD\n+", "", "EF"}}, {"ABCDE", {"ABCDE+"}},
  };
  for (const Case& c : cases) {
    for (const std::size_t most : kReadSizes) {
      SCOPED_TRACE("\"" + c.bytes + "\" read " + std::to_string(most) + " at a time");
      EXPECT_EQ(ReadAll(c.bytes, most,
                        [](InputChannel& channel) {
                          std::string line;
                          const bool whole = ReadLineUpTo(channel, line, 4);
                          return whole ? line : line + "+";
                        }),
                c.items);
    }
  }
}

TEST(ReadLineTest, ALineLongerThanAnyTheProgramTakesIsError23) {
  for (const std::size_t length : {kLongestLine, kLongestLine + 1}) {
    SCOPED_TRACE(length);
    InputChannel channel(std::make_unique<TrickleFile>(std::string(length, 'X') + "\r\nY", 1000));
    std::string line;
    if (length > kLongestLine) {
      EXPECT_EQ(ErrorNumberOf([&] { ReadBoundedLine(channel, line); }), kLineBufferOverflow);
    } else {
      ReadBoundedLine(channel, line);
      EXPECT_EQ(line.size(), length);
    }
  }
}

TEST(ReadLineTest, AgreesWithTheRulesTakenByteByByte) {
  const std::string alphabet = std::string("\r\n\0\x1a\t\x1b\x19\x80\x9b\xff", 10) + "XY0123*D";
  std::mt19937 random(20261222);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> plain(0, 9);
  std::uniform_int_distribution<std::size_t> length(0, 70);
  for (int i = 0; i < 4000; ++i) {
    std::string bytes(length(random), ' ');
    // Mostly ordinary bytes, as in a real file, so that long runs without a stop occur.
    for (char& c : bytes) c = plain(random) < 7 ? 'X' : alphabet[pick(random)];
    for (const std::size_t most : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
      SCOPED_TRACE(::testing::PrintToString(bytes) + " read " + std::to_string(most) +
                   " at a time");
      ASSERT_EQ(ReadAll(bytes, most, [](InputChannel& channel) { return ReadLine(channel); }),
                LinesByTheRules(bytes));
    }
  }
}

TEST(ReadFieldTest, FieldsAndQuotes) {
  const ReadCase cases[] = {
      {" AB , CD\r\n", {"AB", "CD"}},
      {"\"A,B\",C", {"A,B", "C"}},
      {"A\nB\r\n", {"AB"}},
      {"\r\n", {""}},
      {"\t X\tY  ,", {"X\tY"}},
      {"\"A\r\nB\"  \r\nC", {"A\r\nB", "C"}},
      {"\"AB\" C", {"AB", "C"}},  // neither comma nor line end behind the quote: it stays
      {"\"AB", {"AB"}},
      {"A\n\rB,C", {"AB", "C"}},  // a CR behind a LF does not end the field
      {"A,,B", {"A", "", "B"}},
      {std::string("A\0B,C\x1a,D", 8), {"AB", "C"}},
  };
  for (const ReadCase& c : cases) {
    for (const std::size_t most : kReadSizes) {
      SCOPED_TRACE("\"" + c.bytes + "\" read " + std::to_string(most) + " at a time");
      EXPECT_EQ(ReadAll(c.bytes, most, [](InputChannel& channel) { return ReadField(channel); }),
                c.items);
    }
  }
}

TEST(ReadLineTest, KeepsTheCallersStorage) {
  InputChannel channel(std::make_unique<TrickleFile>("G54D10*\r\nX1Y2D01*\r\nM02*\r\n", 4));
  std::string line;
  line.reserve(64);
  const char* storage = line.data();
  std::vector<std::string> lines;
  while (!channel.AtEnd()) {
    ReadLine(channel, line);
    lines.push_back(line);
    EXPECT_EQ(line.data(), storage);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"G54D10*", "X1Y2D01*", "M02*"}));
}

// A Gerber file whose blocks end in LF alone is one line, and it is read whole, however long,
// so that the line splitter can take it apart.
TEST(FileReadingTest, AHugeLineFeedOnlyFileIsOneWholeLine) {
  testing::TempDir directory;
  std::string lf_only;
  while (lf_only.size() < 300000) lf_only += "X012345Y067890D01*\n";
  directory.Write("LFONLY.GBR", lf_only + "M02*\r\nEND");
  NativeFileSystem files;
  Channels channels(files);
  channels.OpenInput(1, "LFONLY.GBR");
  const std::string line = ReadLine(channels.Input(1));
  EXPECT_EQ(line.size(), lf_only.size() + 4);
  EXPECT_TRUE(line == lf_only + "M02*");  // not EXPECT_EQ: a failure would print it all
  EXPECT_EQ(ReadLine(channels.Input(1)), "END");
  EXPECT_TRUE(AtEnd(channels, 1));

  channels.Close(1);
  channels.OpenInput(1, "LFONLY.GBR");
  const std::string field = ReadField(channels.Input(1));
  lf_only.erase(std::remove(lf_only.begin(), lf_only.end(), '\n'), lf_only.end());
  EXPECT_EQ(field.size(), lf_only.size() + 4);
  EXPECT_TRUE(field == lf_only + "M02*");
  EXPECT_EQ(ReadField(channels.Input(1)), "END");
}

TEST(FileReadingTest, EndTest) {
  testing::TempDir directory;
  directory.Write("EMPTY.TXT", "");
  directory.Write("ONE.TXT",
                  "A\r\n\x1a"
                  "behind the end\r\n");
  NativeFileSystem files;
  Channels channels(files);
  EXPECT_EQ(ErrorNumberOf([&] { AtEnd(channels, 1); }), kBadFileNumber);
  channels.OpenOutput(2, "OUT.SCR");
  EXPECT_EQ(ErrorNumberOf([&] { AtEnd(channels, 2); }), kBadFileMode);

  channels.OpenInput(1, "EMPTY.TXT");
  EXPECT_TRUE(AtEnd(channels, 1));
  EXPECT_EQ(ErrorNumberOf([&] { ReadLine(channels.Input(1)); }), kInputPastEnd);
  EXPECT_EQ(ErrorNumberOf([&] { ReadField(channels.Input(1)); }), kInputPastEnd);
  channels.Close(1);

  channels.OpenInput(1, "ONE.TXT");
  EXPECT_FALSE(AtEnd(channels, 1));
  EXPECT_FALSE(AtEnd(channels, 1));  // the test reads nothing away
  EXPECT_EQ(ReadLine(channels.Input(1)), "A");
  EXPECT_TRUE(AtEnd(channels, 1));
  EXPECT_EQ(ErrorNumberOf([&] { ReadLine(channels.Input(1)); }), kInputPastEnd);
}

}  // namespace
}  // namespace vortaniq
