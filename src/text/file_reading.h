#pragma once

#include <cstddef>
#include <string>

#include "platform/channels.h"

namespace vortaniq {

// How a lone LF (one that does not follow a CR) is read.
enum class LoneLineFeed {
  kIsACharacter,  // Gerber files: a file of LF lines reads as one line and is split
  kEndsTheLine,   // aperture files: read as CR LF, so a file written on Unix gives the same table
};

// Reads the next line into `line` (its old content is replaced; its capacity is kept, so a loop
// reading many lines allocates once). A CR ends the line (with a LF directly after it); a lone
// LF is an ordinary character or a line end, as asked; NUL bytes are dropped; the end of the file
// or a Ctrl-Z ends the last line. A line is read whole, however long. Raises 62 when the channel
// is at its end already.
void ReadLine(InputChannel& channel, std::string& line,
              LoneLineFeed lone_line_feed = LoneLineFeed::kIsACharacter);
std::string ReadLine(InputChannel& channel);

// The longest line the program takes, as its strings held at most.
inline constexpr std::size_t kLongestLine = 32767;

// As ReadLine, but takes no more than `longest` + 1 characters of a line, so that no line of any
// length fills the memory: false when the line is longer (it is cut there, and its rest is left
// in the channel).
bool ReadLineUpTo(InputChannel& channel, std::string& line, std::size_t longest,
                  LoneLineFeed lone_line_feed = LoneLineFeed::kIsACharacter);

// As ReadLine; a line longer than kLongestLine raises 23 (line buffer overflow).
void ReadBoundedLine(InputChannel& channel, std::string& line,
                     LoneLineFeed lone_line_feed = LoneLineFeed::kIsACharacter);

// Reads the next comma-separated field (quotes, blanks, line ends as for a list of values).
// Raises 62 when the channel is at its end already.
std::string ReadField(InputChannel& channel);

// True when no character is left before the end of the file. Raises 54 for an output channel,
// 52 for a channel that is not open.
bool AtEnd(Channels& channels, int number);

}  // namespace vortaniq
