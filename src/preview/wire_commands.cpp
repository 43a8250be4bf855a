#include "preview/wire_commands.h"

#include <optional>

#include "preview/keywords.h"

namespace vortaniq::preview {
namespace {

enum class ArcWord { kClockwise, kCounterclockwise, kRound, kFlat };

constexpr KeywordTable kArcWords{std::array{
    Keyword<ArcWord>{"CW", ArcWord::kClockwise},
    Keyword<ArcWord>{"CCW", ArcWord::kCounterclockwise},
    Keyword<ArcWord>{"ROUND", ArcWord::kRound},
    Keyword<ArcWord>{"FLAT", ArcWord::kFlat},
}};

}  // namespace

void WireCommand::Start() {
  has_point_ = false;
  curve_.Reset();
}

void WireCommand::Take(const Token& token) {
  if (curve_.Read(token, has_point_, editor_)) return;
  // The signal's name, ROUND and FLAT change nothing in the picture.
  if (token.kind != TokenKind::kPoint || !token.valid_point) return;
  const Point p = editor_.PointOf(token);
  if (!has_point_) {
    has_point_ = true;
  } else if (SameSpot(p, last_)) {
    // Two clicks on one spot end the wire; the next point starts a new one.
    has_point_ = false;
    curve_.Reset();
  } else if (const std::optional<ArcSegment> arc = curve_.Take(last_, p)) {
    editor_.canvas().Arc(editor_.layer(), editor_.width(), *arc);
  } else {
    editor_.canvas().Line(editor_.layer(), editor_.width(), last_, p);
  }
  last_ = p;
}

void ArcCommand::Start() {
  points_given_ = 0;
  clockwise_ = false;
}

void ArcCommand::Take(const Token& token) {
  switch (token.kind) {
    case TokenKind::kWord: {
      const std::optional<ArcWord> word = kArcWords.Find(token.text);
      if (word == ArcWord::kClockwise) clockwise_ = true;
      if (word == ArcWord::kCounterclockwise) clockwise_ = false;
      return;
    }
    case TokenKind::kNumber:
      editor_.set_width(editor_.Mils(token.value));
      return;
    case TokenKind::kPoint:
      if (!token.valid_point) return;
      points_[points_given_++] = editor_.PointOf(token);
      if (points_given_ == points_.size()) {
        if (const auto arc = ArcThroughDiameter(points_[0], points_[1], points_[2], clockwise_)) {
          editor_.canvas().Arc(editor_.layer(), editor_.width(), *arc);
        }
        points_given_ = 0;
      }
      return;
    default:
      return;
  }
}

}  // namespace vortaniq::preview
