#pragma once

#include <string>

#include "preview/geometry.h"
#include "preview/script_command.h"

namespace vortaniq::preview {

// CIRCLE and RECT: their points come in pairs, and the second of each pair draws.
class PointPairCommand : public ScriptCommand {
 public:
  using ScriptCommand::ScriptCommand;
  void Start() final { has_first_ = false; }

 protected:
  // The first point once `p` completes a pair; nothing while `p` is the first of one.
  [[nodiscard]] const Point* Complete(Point p) {
    has_first_ = !has_first_;
    if (has_first_) {
      first_ = p;
      return nullptr;
    }
    return &first_;
  }

 private:
  bool has_first_ = false;
  Point first_;
};

// CIRCLE [width] (centre) (point on the circle) ...: width 0 fills the disc.
class CircleCommand final : public PointPairCommand {
 public:
  using PointPairCommand::PointPairCommand;
  void Take(const Token& token) override;
};

// RECT (corner) (opposite corner) ...: filled.
class RectCommand final : public PointPairCommand {
 public:
  using PointPairCommand::PointPairCommand;
  void Take(const Token& token) override;
};

// TEXT 'text' [orientation] (x y) ...: a text needs no quotes when it is one word.
class TextCommand final : public ScriptCommand {
 public:
  using ScriptCommand::ScriptCommand;
  void Start() override;
  void Take(const Token& token) override;
  void End() override;

 private:
  std::string text_;
  bool has_text_ = false;
  bool placed_ = false;
  double degrees_ = 0.0;
  bool mirrored_ = false;
};

}  // namespace vortaniq::preview
