#include "preview/setting_commands.h"

#include <array>
#include <cmath>

#include "preview/keywords.h"
#include "preview/layer_table.h"

namespace vortaniq::preview {
namespace {

namespace change {
using Option = ChangeCommand::Option;
using enum ChangeCommand::Option;
using Word = Keyword<Option>;

// Every keyword of CHANGE, so that its abbreviations resolve as in the editor ("LAY" is LAYER,
// "S" is ambiguous).
constexpr KeywordTable kOptions{std::array{
    Word{"ALIGN", kOther},     Word{"CAP", kOther},       Word{"CLASS", kOther},
    Word{"DIAMETER", kOther},  Word{"DISPLAY", kOther},   Word{"DRILL", kDrill},
    Word{"EXTENT", kOther},    Word{"FIRST", kOther},     Word{"FONT", kOther},
    Word{"GATESWAP", kOther},  Word{"ISOLATE", kOther},   Word{"LABEL", kOther},
    Word{"LAYER", kLayer},     Word{"LENGTH", kOther},    Word{"LINEDISTANCE", kOther},
    Word{"ORPHANS", kOther},   Word{"PACKAGE", kOther},   Word{"PADSWAP", kOther},
    Word{"POUR", kOther},      Word{"RANK", kOther},      Word{"RATIO", kOther},
    Word{"ROUNDNESS", kOther}, Word{"SHAPE", kOther},     Word{"SIZE", kSize},
    Word{"SMD", kOther},       Word{"SPACING", kOther},   Word{"STACK", kOther},
    Word{"STYLE", kOther},     Word{"SWAPLEVEL", kOther}, Word{"TECHNOLOGY", kOther},
    Word{"TEXT", kOther},      Word{"THERMALS", kOther},  Word{"VALUE", kOther},
    Word{"VISIBLE", kOther},   Word{"WIDTH", kWidth},     Word{"XREF", kOther},
    Word{"POINTS", kOther},
}};
}  // namespace change

enum class GridWord { kMic, kMm, kMil, kInch, kLast, kDefault };

constexpr KeywordTable kGridWords{std::array{
    Keyword<GridWord>{"MIC", GridWord::kMic},
    Keyword<GridWord>{"MM", GridWord::kMm},
    Keyword<GridWord>{"MIL", GridWord::kMil},
    Keyword<GridWord>{"INCH", GridWord::kInch},
    Keyword<GridWord>{"LAST", GridWord::kLast},
    Keyword<GridWord>{"DEFAULT", GridWord::kDefault},
}};

}  // namespace

void ChangeCommand::Take(const Token& token) {
  switch (step_) {
    case Step::kOption:
      if (token.kind != TokenKind::kWord) {
        step_ = Step::kAfterValue;
        return;
      }
      switch (change::kOptions.Find(token.text).value_or(Option::kOther)) {
        case Option::kLayer:
          step_ = Step::kLayer;
          return;
        case Option::kWidth:
          step_ = Step::kWidth;
          return;
        case Option::kSize:
          step_ = Step::kSize;
          return;
        case Option::kDrill:
          step_ = Step::kDrill;
          return;
        case Option::kOther:
          step_ = Step::kAfterValue;
          return;
      }
      return;
    case Step::kLayer:
      if (token.kind == TokenKind::kNumber) {
        editor_.SelectLayer(token.value.number, "CHANGE LAYER");
      } else if (token.kind == TokenKind::kWord || token.kind == TokenKind::kQuoted) {
        editor_.SelectLayerNamed(token.text, "CHANGE LAYER");
      }
      step_ = Step::kAfterValue;
      return;
    case Step::kWidth:
      if (token.kind == TokenKind::kNumber) editor_.set_width(editor_.Mils(token.value));
      step_ = Step::kAfterValue;
      return;
    case Step::kSize:
      if (token.kind == TokenKind::kNumber) editor_.set_text_size(editor_.Mils(token.value));
      step_ = Step::kAfterValue;
      return;
    case Step::kDrill:
      if (token.kind == TokenKind::kNumber) editor_.set_drill(editor_.Mils(token.value));
      step_ = Step::kAfterValue;
      return;
    case Step::kAfterValue:
      // Points after the value change the objects there: the picture has no objects to change.
      if (token.kind == TokenKind::kPoint) {
        editor_.Count("CHANGE of objects at points");
        step_ = Step::kPassedOver;
      }
      return;
    case Step::kPassedOver:
      return;
  }
}

void GridCommand::Take(const Token& token) {
  if (token.kind != TokenKind::kWord) return;
  const std::optional<GridWord> word = kGridWords.Find(token.text);
  if (!word.has_value()) return;
  switch (*word) {
    case GridWord::kMic:
      editor_.SetUnit(Unit::kMic);
      return;
    case GridWord::kMm:
      editor_.SetUnit(Unit::kMm);
      return;
    case GridWord::kMil:
      editor_.SetUnit(Unit::kMil);
      return;
    case GridWord::kInch:
    case GridWord::kDefault:
      editor_.SetUnit(Unit::kInch);
      return;
    case GridWord::kLast:
      editor_.RestorePreviousUnit();
      return;
  }
}

void LayerCommand::Start() {
  number_.reset();
  name_.clear();
}

void LayerCommand::Take(const Token& token) {
  if (token.kind == TokenKind::kNumber && !number_.has_value()) {
    number_ = token.value.number;
  } else if (token.kind == TokenKind::kWord || token.kind == TokenKind::kQuoted) {
    if (name_.empty()) name_ = token.text;
  }
}

void LayerCommand::End() {
  if (number_.has_value() && *number_ < 0.0) return;  // deletes a layer
  if (number_.has_value() && !name_.empty()) {
    const double number = *number_;
    if (number >= 1.0 && number <= kLastLayer && number == std::floor(number)) {
      editor_.layers().Define(static_cast<int>(number), name_);
    } else {
      editor_.Count("LAYER " + WholeNumberText(std::round(number)) + " (no such layer number)");
    }
  } else if (number_.has_value()) {
    editor_.SelectLayer(*number_, "LAYER");
  } else if (!name_.empty()) {
    editor_.SelectLayerNamed(name_, "LAYER");
  }
}

}  // namespace vortaniq::preview
