#pragma once

#include <optional>
#include <string>

#include "preview/script_command.h"

namespace vortaniq::preview {

// CHANGE LAYER n|name, CHANGE WIDTH w, CHANGE SIZE s, CHANGE DRILL d; the other options change
// nothing drawn.
class ChangeCommand final : public ScriptCommand {
 public:
  enum class Option { kLayer, kWidth, kSize, kDrill, kOther };

  using ScriptCommand::ScriptCommand;
  void Start() override { step_ = Step::kOption; }
  void Take(const Token& token) override;

 private:
  enum class Step { kOption, kLayer, kWidth, kSize, kDrill, kAfterValue, kPassedOver };
  Step step_ = Step::kOption;
};

// GRID [MIC|MM|MIL|INCH|LAST|DEFAULT] ...: only the unit matters to the picture.
class GridCommand final : public ScriptCommand {
 public:
  using ScriptCommand::ScriptCommand;
  void Start() override {}
  void Take(const Token& token) override;
};

// LAYER n name defines a layer; LAYER n or LAYER name selects one.
class LayerCommand final : public ScriptCommand {
 public:
  using ScriptCommand::ScriptCommand;
  void Start() override;
  void Take(const Token& token) override;
  void End() override;

 private:
  std::optional<double> number_;
  std::string name_;
};

}  // namespace vortaniq::preview
