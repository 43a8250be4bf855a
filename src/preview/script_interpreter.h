#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "preview/command_words.h"
#include "preview/drill_commands.h"
#include "preview/editor.h"
#include "preview/layer_table.h"
#include "preview/polygon_command.h"
#include "preview/script_command.h"
#include "preview/script_tokenizer.h"
#include "preview/setting_commands.h"
#include "preview/shape_commands.h"
#include "preview/svg_canvas.h"
#include "preview/wire_commands.h"

namespace vortaniq::preview {

// Carries out the commands of EAGLE scripts on the canvas, as the layout editor would draw
// them: LAYER, CHANGE LAYER/WIDTH/SIZE/DRILL, GRID units, WIRE (with arcs), CIRCLE, RECT,
// POLYGON, ARC, TEXT, HOLE and VIA. The editor's settings (layer, width, text size, unit) carry
// over from one script to the next, as when the scripts are run one after the other.
class ScriptInterpreter final : public TokenReceiver {
 public:
  ScriptInterpreter(SvgCanvas& canvas, LayerTable& layers) : editor_(canvas, layers) {}

  void Take(const Token& token) override;
  // In the order they were first met; kinds beyond kMostNotDrawnKinds are counted together.
  [[nodiscard]] const std::vector<NotDrawn>& not_drawn() const { return editor_.not_drawn(); }

 private:
  CommandWord Resolve(std::string_view written);
  void Start(const CommandWord& word, std::string_view written);
  void End();
  // The command that carries out a kind; nothing for one whose parameters are passed over.
  ScriptCommand* CommandFor(CommandKind kind);

  Editor editor_;
  WireCommand wire_{editor_};
  ArcCommand arc_{editor_};
  PolygonCommand polygon_{editor_};
  CircleCommand circle_{editor_};
  RectCommand rect_{editor_};
  TextCommand text_{editor_};
  ChangeCommand change_{editor_};
  GridCommand grid_{editor_};
  LayerCommand layer_{editor_};
  HoleCommand hole_{editor_};
  ViaCommand via_{editor_};

  // The command words met last, as written, and what they name: scripts repeat a few.
  struct Resolved {
    std::string written;
    CommandWord word;
  };
  std::array<Resolved, 4> resolved_;
  std::size_t next_resolved_ = 0;

  // The command being read: none before the first; in a command without an active_ one, its
  // parameters are passed over.
  bool in_command_ = false;
  ScriptCommand* active_ = nullptr;
};

}  // namespace vortaniq::preview
