#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "preview/layer_table.h"
#include "preview/preview_files.h"
#include "preview/script_interpreter.h"
#include "preview/script_tokenizer.h"
#include "preview/svg_canvas.h"

namespace vortaniq::preview {

// Draws EAGLE scripts as one SVG picture. Script bytes are fed in pieces of any size, each
// script closed with EndScript(), and the picture written once at the end; memory does not grow
// with the scripts' size. Used by `vortaniq preview` and by the converter's --preview.
class PreviewWriter {
 public:
  explicit PreviewWriter(PreviewFiles& files);

  void Feed(std::string_view bytes);
  // The end of one script: a command left open ends here.
  void EndScript();
  // One whole script from an open file, to its end. False when reading it failed (errno says
  // why); what was read before is drawn all the same.
  bool FeedScript(std::FILE* script);

  // Writes the picture under `svg_name`: completely, or (on failure) not at all, leaving what
  // was there before. False on failure, with Error() saying why.
  bool Finish(const std::string& svg_name);
  // Writes the picture to an open file.
  bool FinishInto(std::FILE* out);

  [[nodiscard]] const std::string& Error() const { return error_; }
  [[nodiscard]] std::span<const NotDrawn> NotDrawnCommands() const {
    return interpreter_.not_drawn();
  }
  // One line per kind of command not drawn, with its count.
  void ReportNotDrawn(std::FILE* err) const;

 private:
  PreviewFiles& files_;
  LayerTable layers_;
  SvgCanvas canvas_;
  ScriptInterpreter interpreter_;
  ScriptTokenizer tokenizer_;
  std::string error_;
  bool finished_ = false;
};

}  // namespace vortaniq::preview
