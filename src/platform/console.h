#pragma once

#include <string>
#include <string_view>

#include "platform/text_destination.h"

namespace vortaniq {

// The text console the dialogue talks to. Colours are numbers of the 16-colour text palette:
// foreground 0..15, plus 16 for blinking; background 0..7. The normal colour is (7, 0).
// Text is 8-bit code page 437; every byte written is shown as its glyph (a control byte from a
// file never reaches a terminal as a control byte). Line ends go through LineEnd().
class Console : public TextDestination {
 public:
  static constexpr int kWidth = 80;

  void Write(std::string_view text) override = 0;
  void LineEnd() override = 0;
  [[nodiscard]] int Column() const override = 0;
  [[nodiscard]] int LineWidth() const override { return kWidth; }

  virtual void SetColour(int foreground, int background) = 0;
  virtual void SetForeground(int foreground) = 0;
  virtual void Clear() = 0;
  // Cursor row, from 1 at the top of the screen.
  [[nodiscard]] virtual int Row() const = 0;
  // Moves the cursor to a row (from 1) and a column (from 1).
  virtual void MoveCursor(int row, int column) = 0;

  // Reads one answer line, edited by the user and ended by Enter (the cursor then goes to the
  // next line). Returns the raw line without its end. Throws BreakKey on Ctrl-C or end of input.
  virtual std::string ReadAnswerLine() = 0;
  // Reads one key without echo: one character, or for a function or cursor key two characters,
  // the first a NUL. Enter is "\r". Throws BreakKey on Ctrl-C or end of input.
  virtual std::string ReadKey() = 0;
  // True when console input or output is not a terminal.
  [[nodiscard]] virtual bool Redirected() const = 0;
  // Drops keys typed ahead.
  virtual void DiscardTypeAhead() = 0;
  // Waits briefly (before the key wait of a fatal notice).
  virtual void PauseBriefly() = 0;
  // Sends buffered output to the screen (also done before every read).
  virtual void Flush() = 0;
};

}  // namespace vortaniq
