#include "text/write_items.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "text/text_ops.h"

namespace vortaniq {
namespace {

// Records what is written, with its column: a file (no line width, CR LF line ends) or the
// console (80 columns, line ends shown as "\n").
class RecordingDestination final : public TextDestination {
 public:
  explicit RecordingDestination(int line_width) : line_width_(line_width) {}
  void Write(std::string_view text) override {
    for (const char c : text) {
      if (c == '\r') {
        column_ = 0;
      } else if (static_cast<unsigned char>(c) >= 32) {
        ++column_;
      }
    }
    written_.append(text);
  }
  void LineEnd() override {
    written_.append(line_width_ > 0 ? "\n" : "\r\n");
    column_ = 0;
  }
  [[nodiscard]] int Column() const override { return column_; }
  [[nodiscard]] int LineWidth() const override { return line_width_; }
  [[nodiscard]] const std::string& written() const { return written_; }

 private:
  int line_width_;
  int column_ = 0;
  std::string written_;
};

RecordingDestination File() { return RecordingDestination(0); }
RecordingDestination Screen() { return RecordingDestination(80); }

TEST(WriteItemsTest, LinesJoinedFromItems) {
  RecordingDestination file = File();
  WriteItems(file).Text("CHANGE SIZE ").Number(std::int16_t{4}).Text(";").EndLine();
  const std::string digits(MidText(NumberText(100), 2));
  WriteItems(file).Text("LAYER ").Number(std::int16_t{100}).Text("GBR").Text(digits).Text(";");
  WriteItems(file).EndLine();
  const Picture picture("(######.## ");
  WriteItems(file).Text("WIRE ").Picture(picture, {1.5f}).Picture(picture, {-2.0f}).EndLine();
  WriteItems(file).Number(0.5f).Number(-1.25f).EndLine();
  EXPECT_EQ(file.written(),
            "CHANGE SIZE  4 ;\r\n"
            "LAYER  100 GBR100;\r\n"
            "WIRE (     1.50 (    -2.00 \r\n"
            " .5 -1.25 \r\n");
}

TEST(WriteItemsTest, PrintZonesOnTheConsole) {
  RecordingDestination screen = Screen();
  WriteItems(screen)
      .Text("Blende=")
      .Number(std::int16_t{10})
      .NextZone()
      .Text(" X=")
      .Number(0.5f)
      .NextZone();
  EXPECT_EQ(screen.written(),
            "Blende= 10 " + std::string(3, ' ') + " X= .5 " + std::string(7, ' '));
  EXPECT_EQ(screen.Column(), 28);
}

TEST(WriteItemsTest, NextZoneFromEveryKindOfColumn) {
  struct ZoneCase {
    int line_width;
    int column;
    const char* after;  // what the next-zone separator writes
  };
  const ZoneCase cases[] = {
      {0, 0, "              "},   // a full zone from the start of a line
      {0, 14, "              "},  // ... and from a zone's first column
      {0, 13, " "},
      {0, 60, "          "},  // files have no line width
      {0, 100, "            "},
      {80, 55, " "},   // the console's last zone starts at 56
      {80, 56, "\n"},  // from there, the line ends instead
      {80, 69, "\n"},
  };
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.line_width) + "/" + std::to_string(c.column));
    RecordingDestination destination(c.line_width);
    const std::string start(static_cast<std::size_t>(c.column), 'x');
    destination.Write(start);
    WriteItems(destination).NextZone();
    EXPECT_EQ(destination.written().substr(start.size()), c.after);
  }
}

TEST(WriteItemsTest, ConsoleStartsANewLineForAnItemThatDoesNotFit) {
  const std::string seventy_five(75, 'x');
  {
    RecordingDestination screen = Screen();
    WriteItems(screen).Text(seventy_five).Text("12345").Text("6");
    EXPECT_EQ(screen.written(), seventy_five + "12345\n6");
  }
  {
    RecordingDestination screen = Screen();
    WriteItems(screen).Text(seventy_five).Number(std::int16_t{-1000});  // "-1000 " is 6 wide
    EXPECT_EQ(screen.written(), seventy_five + "\n-1000 ");
  }
  {
    // Picture items are written where they stand.
    RecordingDestination screen = Screen();
    WriteItems(screen).Text(seventy_five).Picture(Picture("(######.## "), {1.0f});
    EXPECT_EQ(screen.written(), seventy_five + "(     1.00 ");
  }
  {
    // A text longer than the line starts at column 0 without a line end before it.
    RecordingDestination screen = Screen();
    const std::string long_text(100, 'y');
    WriteItems(screen).Text(long_text);
    EXPECT_EQ(screen.written(), long_text);
  }
  {
    // Files are never broken.
    RecordingDestination file = File();
    const std::string long_text(100, 'y');
    WriteItems(file).Text(long_text).Text(long_text).Number(std::int16_t{1});
    EXPECT_EQ(file.written(), long_text + long_text + " 1 ");
  }
}

// A file that gathers its bytes in a buffer, as the output channels do, though in a small one:
// it writes them out whenever it is told that the buffer is full.
class GatheringFile final : public TextDestination {
 public:
  GatheringFile() : TextDestination(&buffer_) {}
  void Write(std::string_view text) override {
    buffer_.Append(text);
    if (buffer_.Full()) Gathered();
  }
  void LineEnd() override { Write("\r\n"); }
  [[nodiscard]] int Column() const override { return 0; }
  [[nodiscard]] int LineWidth() const override { return 0; }
  void Gathered() override {
    EXPECT_TRUE(buffer_.Full());
    written_out_ += buffer_.text();
    buffer_.Clear();
    ++gathered_;
  }
  [[nodiscard]] std::string written() const { return written_out_ + std::string(buffer_.text()); }
  [[nodiscard]] int gathered() const { return gathered_; }

 private:
  TextBuffer buffer_{16, 8};
  std::string written_out_;
  int gathered_ = 0;
};

// Items put straight into a gathering buffer give the bytes that writing them gives, and the
// destination hears when they fill it, so it can write them out.
TEST(WriteItemsTest, GatheredItemsAreTheWrittenOnes) {
  const Picture point("(######.## ######.##)");
  const auto write_all = [&](TextDestination& destination) {
    WriteItems(destination).Text("CH LAYER ").Number(std::int16_t{101}).Text(";").EndLine();
    WriteItems(destination).Text("WIRE ").Number(0.05f).Picture(point, {1.5f, -2.0f});
    WriteItems(destination).Number(std::int16_t{-3}).Picture(point, {1e12f, 0.0f}).EndLine();
  };
  RecordingDestination file = File();
  write_all(file);
  GatheringFile gathering;
  write_all(gathering);
  EXPECT_EQ(gathering.written(), file.written());
  EXPECT_EQ(gathering.written(),
            "CH LAYER  101 ;\r\n"
            "WIRE  .05 (     1.50     -2.00)-3 (% 10000.00E+08      0.00)\r\n");
  // "CH LAYER ", "WIRE  .05 (     1.50     -2.00)" and its picture, "-3 (% ...)" and the line
  // end each fill the buffer of eight bytes.
  EXPECT_EQ(gathering.gathered(), 5);
}

}  // namespace
}  // namespace vortaniq
