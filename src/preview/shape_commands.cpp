#include "preview/shape_commands.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include "platform/ascii.h"

namespace vortaniq::preview {
namespace {

// A text's orientation: "R90", "MR180", "SR45", "SMR270".
bool ParseOrientation(std::string_view word, double& degrees, bool& mirrored) {
  bool mirror = false;
  std::size_t i = 0;
  auto is = [&](char letter) { return i < word.size() && AsciiUpper(word[i]) == letter; };
  if (is('S')) ++i;
  if (is('M')) {
    mirror = true;
    ++i;
  }
  if (!is('R')) return false;
  Value angle;
  if (!ParseNumber(word.substr(i + 1), angle) || angle.unit != Unit::kGrid) return false;
  degrees = angle.number;
  mirrored = mirror;
  return true;
}

}  // namespace

void CircleCommand::Take(const Token& token) {
  if (token.kind == TokenKind::kNumber) {
    editor_.set_width(editor_.Mils(token.value));
    return;
  }
  if (token.kind != TokenKind::kPoint || !token.valid_point) return;
  const Point p = editor_.PointOf(token);
  const Point* centre = Complete(p);
  if (centre == nullptr) return;
  const double radius = std::hypot(p.x - centre->x, p.y - centre->y);
  if (Hundredths(editor_.width()) == 0) {
    editor_.canvas().Disc(editor_.layer(), *centre, radius);
  } else {
    editor_.canvas().Ring(editor_.layer(), editor_.width(), *centre, radius);
  }
}

void RectCommand::Take(const Token& token) {
  if (token.kind != TokenKind::kPoint || !token.valid_point) return;
  const Point p = editor_.PointOf(token);
  if (const Point* corner = Complete(p)) editor_.canvas().Rectangle(editor_.layer(), *corner, p);
}

void TextCommand::Start() {
  text_.clear();
  has_text_ = false;
  placed_ = false;
  degrees_ = 0.0;
  mirrored_ = false;
}

void TextCommand::Take(const Token& token) {
  switch (token.kind) {
    case TokenKind::kQuoted:
      text_ = token.text;
      has_text_ = true;
      return;
    case TokenKind::kWord:
      if (ParseOrientation(token.text, degrees_, mirrored_)) return;
      [[fallthrough]];
    case TokenKind::kNumber:
      if (!has_text_) {
        text_ = token.text;
        has_text_ = true;
      }
      return;
    case TokenKind::kPoint:
      if (!has_text_ || !token.valid_point) return;
      editor_.canvas().Text(editor_.layer(), editor_.PointOf(token), editor_.text_size(), degrees_,
                            mirrored_, text_);
      placed_ = true;
      return;
    default:
      return;
  }
}

void TextCommand::End() {
  if (has_text_ && !placed_) editor_.Count("TEXT without a position");
}

}  // namespace vortaniq::preview
