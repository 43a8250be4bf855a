#include "text/file_reading.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// Appends the buffered bytes up to the first stop byte (or all of them) to `out` and takes
// them. Returns the stop byte, left in the channel, or -1 when the buffer ran out first.
// Call only when Peek() has just reported a byte.
int AppendUntilStop(InputChannel& channel, const StopSet& stops, std::string& out) {
  const std::string_view bytes = channel.Buffered();
  std::size_t i = 0;
  while (i < bytes.size() && !stops[static_cast<unsigned char>(bytes[i])]) ++i;
  out.append(bytes.data(), i);
  channel.Skip(i);
  return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : -1;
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

// As AppendUntilStop, for the stops of a line, and taking at most `room` bytes.
int AppendUntilLineStop(InputChannel& channel, std::string& out, LoneLineFeed lone_line_feed,
                        std::size_t room) {
  std::string_view bytes = channel.Buffered();
  if (bytes.size() > room) bytes = bytes.substr(0, room);
  std::size_t i = FindControlByte(bytes, 0);
  while (i < bytes.size() && !IsLineStop(bytes[i], lone_line_feed)) {
    i = FindControlByte(bytes, i + 1);
  }
  out.append(bytes.data(), i);
  channel.Skip(i);
  return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : -1;
}

void RaiseWhenAtEnd(InputChannel& channel) {
  if (channel.AtEnd()) Raise(kInputPastEnd);
}

void SkipLineFeedAfterReturn(InputChannel& channel) {
  if (channel.Peek() == '\n') channel.Skip(1);
}

// The common line: whole in the buffer, ended by CR LF, without a byte that the line rules treat
// apart. False, with nothing taken, for every other.
bool TakeBufferedLine(InputChannel& channel, std::string& line, std::size_t longest) {
  const std::string_view bytes = channel.Buffered();
  const std::size_t end = FindControlByte(bytes.substr(0, std::min(longest, bytes.size()) + 2), 0);
  if (end > longest || end + 1 >= bytes.size() || bytes[end] != '\r' || bytes[end + 1] != '\n') {
    return false;
  }
  line.assign(bytes.data(), end);
  channel.Skip(end + 2);
  return true;
}

}  // namespace

bool ReadLineUpTo(InputChannel& channel, std::string& line, std::size_t longest,
                  LoneLineFeed lone_line_feed) {
  if (TakeBufferedLine(channel, line, longest)) return true;
  RaiseWhenAtEnd(channel);
  line.clear();
  while (channel.Peek() != InputChannel::kEnd) {
    if (line.size() > longest) return false;
    const int stop = AppendUntilLineStop(channel, line, lone_line_feed, longest + 1 - line.size());
    if (stop == -1 || stop == kCtrlZ) continue;  // refill, or let the channel end the file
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
  return line.size() <= longest;
}

void ReadLine(InputChannel& channel, std::string& line, LoneLineFeed lone_line_feed) {
  ReadLineUpTo(channel, line, std::string::npos - 1, lone_line_feed);
}

void ReadBoundedLine(InputChannel& channel, std::string& line, LoneLineFeed lone_line_feed) {
  if (!ReadLineUpTo(channel, line, kLongestLine, lone_line_feed)) Raise(kLineBufferOverflow);
}

std::string ReadLine(InputChannel& channel) {
  std::string line;
  ReadLine(channel, line);
  return line;
}

namespace {

// The text up to the closing quote; then blanks, and one comma or line end, are taken.
void ReadQuotedField(InputChannel& channel, std::string& field) {
  channel.Skip(1);  // the opening quote
  while (channel.Peek() != InputChannel::kEnd) {
    const int stop = AppendUntilStop(channel, kQuotedStops, field);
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

// The text up to a comma or a CR, both taken. LFs are dropped, and a CR directly behind one
// neither ends the field nor belongs to it.
void ReadPlainField(InputChannel& channel, std::string& field) {
  bool after_line_feed = false;
  while (channel.Peek() != InputChannel::kEnd) {
    const std::size_t before = field.size();
    const int stop = AppendUntilStop(channel, kFieldStops, field);
    if (field.size() != before) after_line_feed = false;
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
  const std::size_t kept = field.find_last_not_of(' ');
  field.resize(kept == std::string::npos ? 0 : kept + 1);
}

}  // namespace

std::string ReadField(InputChannel& channel) {
  RaiseWhenAtEnd(channel);
  std::string field;
  int c = channel.Peek();
  while (c == ' ' || c == '\t') {
    channel.Skip(1);
    c = channel.Peek();
  }
  if (c == '"') {
    ReadQuotedField(channel, field);
  } else {
    ReadPlainField(channel, field);
  }
  return field;
}

bool AtEnd(Channels& channels, int number) { return channels.Input(number).AtEnd(); }

}  // namespace vortaniq
