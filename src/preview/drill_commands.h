#pragma once

#include "preview/script_command.h"

namespace vortaniq::preview {

// HOLE [drill] (point) ...: a hole of the drill, drawn on 45 Holes. The drill stays for the
// holes and vias after it, as in the editor.
class HoleCommand final : public ScriptCommand {
 public:
  using ScriptCommand::ScriptCommand;
  void Start() override {}
  void Take(const Token& token) override;
};

// VIA ['signal'] [diameter] [shape] [from-to] [flags] (point) ...: the via's copper on the two
// outer layers it spans (1 Top and 16 Bottom unless it says otherwise), its drill (CHANGE DRILL,
// or the last HOLE's) on 44 Drills over them. Diameter and shape stay for the vias after it.
class ViaCommand final : public ScriptCommand {
 public:
  using ScriptCommand::ScriptCommand;
  void Start() override;
  void Take(const Token& token) override;

 private:
  int from_ = 1;
  int to_ = 16;
};

}  // namespace vortaniq::preview
