#include "preview/script_tokenizer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>

#include "platform/dos_names.h"
#include "preview/keywords.h"

namespace vortaniq::preview {
namespace {

// Longer words, texts and points are cut to this many bytes; the rest of them is skipped.
constexpr std::size_t kLongestToken = 4096;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// What ends a bare word.
bool IsDelimiter(char c) { return IsBlank(c) || c == '\n' || c == ';' || c == '(' || c == '\''; }

Unit UnitOfSuffix(std::string_view suffix, bool& known) {
  static constexpr std::array<std::string_view, 5> kSuffixes{"MIC", "MM", "MIL", "IN", "INCH"};
  static constexpr std::array kUnits{Unit::kMic, Unit::kMm, Unit::kMil, Unit::kInch, Unit::kInch};
  known = suffix.empty();
  if (known) return Unit::kGrid;
  for (std::size_t i = 0; i < kSuffixes.size(); ++i) {
    if (EqualIgnoringCase(suffix, kSuffixes[i])) {
      known = true;
      return kUnits[i];
    }
  }
  return Unit::kGrid;
}

// The numbers inside a point's parentheses; other words there (EAGLE's modifiers) are passed by.
void ParsePoint(std::string_view inside, Token& token) {
  int count = 0;
  std::size_t i = 0;
  while (i < inside.size() && count < 2) {
    while (i < inside.size() && (IsBlank(inside[i]) || inside[i] == '\n')) ++i;
    std::size_t end = i;
    while (end < inside.size() && !IsBlank(inside[end]) && inside[end] != '\n') ++end;
    Value value;
    if (end > i && ParseNumber(inside.substr(i, end - i), value)) {
      (count == 0 ? token.x : token.y) = value;
      ++count;
    }
    i = end;
  }
  token.valid_point = count == 2;
}

// "-1234.567": digits with an optional sign and point, the form nearly every number of a
// script has, read without the general parser. Exact: both parts fit a double's integers.
bool ParsePlainDecimal(std::string_view text, double& number) {
  constexpr std::size_t kMostDigits = 15;
  constexpr std::array<double, kMostDigits + 1> kPowers{
      1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  std::int64_t digits = 0;
  std::size_t count = 0;
  std::size_t decimals = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (++count > kMostDigits) return false;
      digits = digits * 10 + (c - '0');
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (count == 0) return false;
  number = static_cast<double>(digits) / kPowers[decimals];
  if (negative) number = -number;
  return true;
}

}  // namespace

bool ParseNumber(std::string_view text, Value& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  double number = 0.0;
  if (ParsePlainDecimal(text, number)) {
    value = Value{number, Unit::kGrid};
    return true;
  }
  const char first = text.front();
  if (first != '-' && first != '.' && (first < '0' || first > '9')) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{}) return false;
  bool known = false;
  const Unit unit = UnitOfSuffix(text.substr(static_cast<std::size_t>(end - text.data())), known);
  if (!known) return false;
  value = Value{number, unit};
  return true;
}

// The bytes inside a point, a word or a comment are taken a run at a time; everything else
// byte by byte.
void ScriptTokenizer::Feed(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t end = i;
    switch (state_) {
      case State::kPoint:
        while (end < bytes.size() && bytes[end] != ')' && bytes[end] != ';') ++end;
        break;
      case State::kBare:
        while (end < bytes.size() && !IsDelimiter(bytes[end])) ++end;
        break;
      case State::kComment:
        while (end < bytes.size() && bytes[end] != '\n') ++end;
        break;
      default:
        break;
    }
    if (end > i) {
      if (state_ != State::kComment) {
        buffer_.append(bytes.data() + i,
                       std::min(end - i, kLongestToken - std::min(kLongestToken, buffer_.size())));
      }
      i = end;
      continue;
    }
    Step(bytes[i++]);
  }
}

void ScriptTokenizer::EndScript() {
  switch (state_) {
    case State::kBare:
      EmitBare();
      break;
    case State::kQuoted:
      EmitQuoted(true);
      break;
    case State::kQuoteSeen:
      EmitQuoted(false);
      break;
    case State::kPoint:
      EmitPoint();
      break;
    case State::kBetween:
    case State::kComment:
      break;
  }
  state_ = State::kBetween;
  EmitEnd();
  at_line_start_ = true;
  line_continued_ = false;
  backslash_pending_ = false;
  radius_pending_ = false;
}

// Feed has taken the bytes of a word, a point or a comment up to the byte that ends it: in those
// states `c` is that byte.
void ScriptTokenizer::Step(char c) {
  switch (state_) {
    case State::kBetween:
      Between(c);
      return;
    case State::kBare:
      EmitBare();
      Between(c);
      return;
    case State::kQuoted:
      if (c == '\'') {
        state_ = State::kQuoteSeen;
      } else if (c == '\n') {
        // EAGLE wants the closing quote on the same line; the text ends with the line, and
        // so does its command, so that the lines after it are read as commands of their own.
        EmitQuoted(true);
        EmitEnd();
        LineEnd();
      } else if (buffer_.size() < kLongestToken) {
        buffer_.push_back(c);
      }
      return;
    case State::kQuoteSeen:
      if (c == '\'') {
        if (buffer_.size() < kLongestToken) buffer_.push_back(c);
        state_ = State::kQuoted;
      } else {
        EmitQuoted(false);
        Between(c);
      }
      return;
    case State::kPoint:
      EmitPoint();
      if (c == ';') Between(c);
      return;
    case State::kComment:  // the line end
      state_ = State::kBetween;
      LineEnd();
      return;
  }
}

void ScriptTokenizer::Between(char c) {
  state_ = State::kBetween;
  if (IsBlank(c)) return;
  buffer_.clear();
  switch (c) {
    case '\n':
      LineEnd();
      return;
    case ';':
      EmitEnd();
      return;
    case '\'':
      state_ = State::kQuoted;
      return;
    case '(':
      state_ = State::kPoint;
      return;
    case '#':
      if (at_line_start_) {
        state_ = State::kComment;
        return;
      }
      break;
    default:
      break;
  }
  buffer_.push_back(c);
  state_ = State::kBare;
}

void ScriptTokenizer::LineEnd() {
  line_continued_ = backslash_pending_;
  backslash_pending_ = false;
  at_line_start_ = true;
}

void ScriptTokenizer::EmitBare() {
  state_ = State::kBetween;
  if (buffer_ == "\\") {
    backslash_pending_ = true;
    return;
  }
  std::string_view text = buffer_;
  Token token;
  token.text = text;
  if (text.front() == '@') {
    if (text.size() == 1) {
      radius_pending_ = true;
      return;
    }
    if (ParseNumber(text.substr(1), token.value)) {
      token.kind = TokenKind::kRadius;
      Emit(token);
      return;
    }
  }
  if (ParseNumber(text, token.value)) {
    token.kind = radius_pending_ ? TokenKind::kRadius : TokenKind::kNumber;
  } else {
    token.kind = TokenKind::kWord;
  }
  Emit(token);
}

void ScriptTokenizer::EmitQuoted(bool unterminated) {
  state_ = State::kBetween;
  Token token;
  token.kind = TokenKind::kQuoted;
  std::string_view text = buffer_;
  if (unterminated) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  }
  token.text = text;
  Emit(token);
}

void ScriptTokenizer::EmitPoint() {
  state_ = State::kBetween;
  Token token;
  token.kind = TokenKind::kPoint;
  ParsePoint(buffer_, token);
  Emit(token);
}

void ScriptTokenizer::EmitEnd() {
  Token token;
  token.kind = TokenKind::kEnd;
  Emit(token);
}

void ScriptTokenizer::Emit(Token& token) {
  token.line_start = at_line_start_ && !line_continued_;
  at_line_start_ = false;
  backslash_pending_ = false;
  radius_pending_ = false;
  receiver_.Take(token);
}

}  // namespace vortaniq::preview
