#include "text/file_reading.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/ascii.h"
#include "platform/numbered_error.h"

namespace vortaniq {

namespace {

using StopSet = std::array<bool, 256>;

constexpr StopSet MakeStopSet(std::string_view stops) {
  StopSet set{};
  for (const char c : stops) set[static_cast<unsigned char>(c)] = true;
  return set;
}

// Bytes at which a bulk scan hands over to the byte-wise rules. A Ctrl-Z is among them so that
// the channel itself meets it and ends the file.
constexpr StopSet kQuotedStops = MakeStopSet(std::string_view("\"\0\x1a", 3));
constexpr StopSet kFieldStops = MakeStopSet(std::string_view(",\r\n\0\x1a", 5));

// The buffered bytes up to the first stop byte (or all of them), taken from the channel; `stop`
// receives the stop byte, left in the channel, or -1 when the buffer ran out first. The view
// stays valid until the next Peek(). Call only when Peek() has just reported a byte.
std::string_view TakeUntilStop(InputChannel& channel, const StopSet& stops, int& stop) {
  const std::string_view bytes = channel.Buffered();
  std::size_t i = 0;
  while (i < bytes.size() && !stops[static_cast<unsigned char>(bytes[i])]) ++i;
  channel.Skip(i);
  stop = i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : -1;
  return bytes.substr(0, i);
}

// The first byte below 27 in `bytes` from `from` on, or the size: the bytes at which the line
// rules may act (CR, NUL, Ctrl-Z) are among them, and lines hold few others. Eight bytes are
// tested at a time: a byte below 27 borrows when 27 is subtracted from it, and the lowest byte
// that shows a borrow (with its high bit clear before) is the first such byte.
[[gnu::always_inline]] inline std::size_t FindControlByte(std::string_view bytes,
                                                          std::size_t from) {
  std::size_t i = from;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kEachByte = 0x0101010101010101U;
    constexpr std::uint64_t kHighBits = 0x8080808080808080U;
    for (; i + 8 <= bytes.size(); i += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes.data() + i, sizeof word);
      const std::uint64_t below = (word - kEachByte * 27) & ~word & kHighBits;
      if (below != 0) return i + static_cast<std::size_t>(std::countr_zero(below)) / 8;
    }
  }
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 27) ++i;
  return i;
}

bool IsLineStop(char c, LoneLineFeed lone_line_feed) {
  return c == '\r' || c == '\0' || c == kCtrlZ ||
         (c == '\n' && lone_line_feed == LoneLineFeed::kEndsTheLine);
}

// As TakeUntilStop, for the stops of a line, within the next `room` bytes.
std::string_view TakeUntilLineStop(InputChannel& channel, LoneLineFeed lone_line_feed,
                                   std::size_t room, int& stop) {
  const std::string_view bytes = channel.Buffered().substr(0, room);
  std::size_t i = FindControlByte(bytes, 0);
  while (i < bytes.size() && !IsLineStop(bytes[i], lone_line_feed)) {
    i = FindControlByte(bytes, i + 1);
  }
  channel.Skip(i);
  stop = i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : -1;
  return bytes.substr(0, i);
}

void RaiseWhenAtEnd(InputChannel& channel) {
  if (channel.AtEnd()) Raise(kInputPastEnd);
}

void SkipLineFeedAfterReturn(InputChannel& channel) {
  if (channel.Peek() == '\n') channel.Skip(1);
}

// The bytes in which ReadLineUpTo first looks for the end of a line: three words.
constexpr std::size_t kLookedAtFirst = 24;

// No line is this long: ReadLine keeps every line whole.
constexpr std::size_t kAnyLength = std::numeric_limits<std::size_t>::max() / 2;

// The line rules, for a line of at most `most` characters: false, with most + 1 of them read,
// for a longer line.
bool ReadLineByTheRules(InputChannel& channel, std::string& line, LoneLineFeed lone_line_feed,
                        std::size_t most) {
  line.clear();
  while (line.size() <= most && channel.Peek() != InputChannel::kEnd) {
    int stop = -1;
    line.append(TakeUntilLineStop(channel, lone_line_feed, most + 1 - line.size(), stop));
    // The buffer ran out (refill), or the room did, or the channel is to end the file.
    if (stop == -1 || stop == kCtrlZ) continue;
    channel.Skip(1);
    if (stop == '\0') continue;
    if (stop == '\n') return true;  // a lone LF read as CR LF
    // A CR directly behind a lone LF belongs to the line, as the LF does.
    if (!line.empty() && line.back() == '\n') {
      line.push_back('\r');
      continue;
    }
    SkipLineFeedAfterReturn(channel);
    return true;
  }
  return line.size() <= most;
}

}  // namespace

void ReadLine(InputChannel& channel, std::string& line, LoneLineFeed lone_line_feed) {
  RaiseWhenAtEnd(channel);
  ReadLineByTheRules(channel, line, lone_line_feed, kAnyLength);
}

std::string ReadLine(InputChannel& channel) {
  std::string line;
  ReadLine(channel, line);
  return line;
}

bool ReadLineUpTo(InputChannel& channel, std::string& line, std::size_t most) {
  RaiseWhenAtEnd(channel);
  // The common line: its CR among the next bytes buffered, and no other byte the rules act on
  // before it. Three words of them are looked at, unrolled.
  const std::string_view bytes = channel.Buffered();
  if (bytes.size() > kLookedAtFirst) {
    const std::size_t end = FindControlByte(bytes.substr(0, kLookedAtFirst), 0);
    if (end < kLookedAtFirst && end <= most && bytes[end] == '\r') {
      line.assign(bytes.data(), end);
      // The byte behind the CR is buffered too: there are more than the words looked at.
      channel.Skip(end + (bytes[end + 1] == '\n' ? 2 : 1));
      return true;
    }
  }
  return ReadLineByTheRules(channel, line, LoneLineFeed::kIsACharacter, most);
}

namespace {

// The text up to the closing quote; then blanks, and one comma or line end, are taken.
void WalkQuotedField(InputChannel& channel, FieldPieces& pieces) {
  channel.Skip(1);  // the opening quote
  while (channel.Peek() != InputChannel::kEnd) {
    int stop = -1;
    const std::string_view run = TakeUntilStop(channel, kQuotedStops, stop);
    if (!run.empty()) pieces.Piece(run);
    if (stop == -1 || stop == kCtrlZ) continue;
    channel.Skip(1);
    if (stop == '"') break;
  }
  while (channel.Peek() == ' ') channel.Skip(1);
  const int next = channel.Peek();
  if (next == ',') {
    channel.Skip(1);
  } else if (next == '\r') {
    channel.Skip(1);
    SkipLineFeedAfterReturn(channel);
  }
}

// Hands on `count` blanks.
void PassBlanks(FieldPieces& pieces, std::size_t count) {
  static constexpr std::string_view kBlanks = "                                ";
  for (; count > kBlanks.size(); count -= kBlanks.size()) pieces.Piece(kBlanks);
  if (count > 0) pieces.Piece(kBlanks.substr(0, count));
}

// The text up to a comma or a CR, both taken, without its trailing blanks. LFs are dropped, and
// a CR directly behind one neither ends the field nor belongs to it. Blanks are held back until
// a byte of the field behind them shows that they do not trail it.
void WalkPlainField(InputChannel& channel, FieldPieces& pieces) {
  std::size_t held_blanks = 0;
  bool after_line_feed = false;
  while (channel.Peek() != InputChannel::kEnd) {
    int stop = -1;
    const std::string_view run = TakeUntilStop(channel, kFieldStops, stop);
    if (!run.empty()) {
      after_line_feed = false;
      const std::size_t last = run.find_last_not_of(' ');
      if (last == std::string_view::npos) {
        held_blanks += run.size();
      } else {
        PassBlanks(pieces, held_blanks);
        pieces.Piece(run.substr(0, last + 1));
        held_blanks = run.size() - last - 1;
      }
    }
    if (stop == -1 || stop == kCtrlZ) continue;
    channel.Skip(1);
    if (stop == '\0') continue;
    if (stop == '\n') {
      after_line_feed = true;
      continue;
    }
    if (stop == '\r' && after_line_feed) {
      after_line_feed = false;
      continue;
    }
    if (stop == '\r') SkipLineFeedAfterReturn(channel);
    break;
  }
}

}  // namespace

void WalkField(InputChannel& channel, FieldPieces& pieces) {
  RaiseWhenAtEnd(channel);
  int c = channel.Peek();
  while (c == ' ' || c == '\t') {
    channel.Skip(1);
    c = channel.Peek();
  }
  if (c == '"') {
    WalkQuotedField(channel, pieces);
  } else {
    WalkPlainField(channel, pieces);
  }
}

std::string ReadField(InputChannel& channel) {
  struct Gathered final : FieldPieces {
    std::string text;
    void Piece(std::string_view piece) override { text.append(piece); }
  } field;
  WalkField(channel, field);
  return std::move(field.text);
}

bool AtEnd(Channels& channels, int number) { return channels.Input(number).AtEnd(); }

}  // namespace vortaniq
