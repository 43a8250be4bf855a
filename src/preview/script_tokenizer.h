#pragma once

#include <string>
#include <string_view>

#include "preview/units.h"

namespace vortaniq::preview {

enum class TokenKind {
  kWord,    // a bare word: a command, a keyword or a name
  kNumber,  // "10", "-180", "+90", "0.5mm"
  kRadius,  // "@25": a wire's arc given by its radius
  kQuoted,  // 'text', with doubled quotes made single
  kPoint,   // "(x y)"
  kEnd,     // ";", or the end of a line whose quote never closed, or the end of the script
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  // The first token of a line (unless the line before ended with "\"): EAGLE reads a command
  // word there as the start of a new command.
  bool line_start = false;
  std::string_view text;  // a word, a quoted text, or a number as written
  Value value;            // a number or a radius
  Value x;                // a point
  Value y;
  bool valid_point = false;  // the parentheses held at least two numbers
};

class TokenReceiver {
 public:
  virtual ~TokenReceiver() = default;
  virtual void Take(const Token& token) = 0;
};

// Cuts script bytes, fed in pieces of any size, into tokens. Lines starting with "#" are
// comments. Memory stays bounded: over-long words, texts and points are cut short.
class ScriptTokenizer {
 public:
  explicit ScriptTokenizer(TokenReceiver& receiver) : receiver_(receiver) {}
  void Feed(std::string_view bytes);
  // The end of one script: a token in progress is completed, then a kEnd follows.
  void EndScript();

 private:
  enum class State { kBetween, kBare, kQuoted, kQuoteSeen, kPoint, kComment };

  void Step(char c);
  void Between(char c);
  void LineEnd();
  void EmitBare();
  void EmitQuoted(bool unterminated);
  void EmitPoint();
  void EmitEnd();
  void Emit(Token& token);

  TokenReceiver& receiver_;
  State state_ = State::kBetween;
  std::string buffer_;
  bool at_line_start_ = true;    // no token yet on this line
  bool line_continued_ = false;  // the line before ended with "\"
  bool backslash_pending_ = false;
  bool radius_pending_ = false;  // a lone "@" waits for its number
};

// Reads "10", "+90", "-0.5", "1e3", "0.5mm", "20mil" (case-insensitive unit suffix).
bool ParseNumber(std::string_view text, Value& value);

}  // namespace vortaniq::preview
