#pragma once

#include "preview/editor.h"
#include "preview/script_tokenizer.h"

namespace vortaniq::preview {

// One command of the layout editor as the preview carries it out: started by its word, fed
// the tokens of its parameters, and ended by ";" or by the next command. It keeps its own
// state between the tokens; what outlasts the command lives in the Editor.
class ScriptCommand {
 public:
  explicit ScriptCommand(Editor& editor) : editor_(editor) {}
  ScriptCommand(const ScriptCommand&) = delete;
  ScriptCommand& operator=(const ScriptCommand&) = delete;
  virtual ~ScriptCommand() = default;

  virtual void Start() = 0;
  virtual void Take(const Token& token) = 0;
  virtual void End() {}

 protected:
  Editor& editor_;
};

}  // namespace vortaniq::preview
