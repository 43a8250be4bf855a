#pragma once

#include <array>
#include <cstddef>

#include "preview/geometry.h"
#include "preview/pending_curve.h"
#include "preview/script_command.h"

namespace vortaniq::preview {

// WIRE ['signal'] [width] [ROUND|FLAT] (x y) [curve|@radius] (x y) ...
class WireCommand final : public ScriptCommand {
 public:
  using ScriptCommand::ScriptCommand;
  void Start() override;
  void Take(const Token& token) override;

 private:
  bool has_point_ = false;  // a wire has begun at last_
  Point last_;
  PendingCurve curve_;
};

// ARC ['signal'] [CW|CCW] [ROUND|FLAT] [width] (x y) (x y) (x y)
class ArcCommand final : public ScriptCommand {
 public:
  using ScriptCommand::ScriptCommand;
  void Start() override;
  void Take(const Token& token) override;

 private:
  std::array<Point, 3> points_;
  std::size_t points_given_ = 0;
  bool clockwise_ = false;
};

}  // namespace vortaniq::preview
