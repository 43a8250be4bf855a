#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
// Reads the next line as ReadLine does (a lone LF is an ordinary character), but never more of
// it than `most` characters and one: true with the whole line in `line`; false for a longer
// line, with its first most + 1 characters in `line` and the rest of it left unread. So a line of
// any length takes no more memory than that.
bool ReadLineUpTo(InputChannel& channel, std::string& line, std::size_t most);

// Receives the text of a field piece by piece, in order; the pieces joined are the field.
class FieldPieces {
 public:
  virtual void Piece(std::string_view text) = 0;

 protected:
  ~FieldPieces() = default;
};

// Reads the next comma-separated field (quotes, blanks, line ends as for a list of values).
// Raises 62 when the channel is at its end already.
std::string ReadField(InputChannel& channel);
// Reads the next field as ReadField does, handing its text to `pieces` as it goes rather than
// keeping it, so that a field of any length takes no memory. Raises 62 as ReadField does.
void WalkField(InputChannel& channel, FieldPieces& pieces);

// True when no character is left before the end of the file. Raises 54 for an output channel,
// 52 for a channel that is not open.
bool AtEnd(Channels& channels, int number);

}  // namespace vortaniq
