#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "preview/layer_table.h"
#include "preview/script_interpreter.h"
#include "preview/script_tokenizer.h"
#include "preview/svg_canvas.h"

namespace vortaniq::preview {

// Draws EAGLE scripts as one SVG picture. Script bytes are fed in pieces of any size, each
// script closed with EndScript(), and the picture written once at the end; memory does not grow
// with the scripts' size. Every file it reads or writes, scratch files included, is one of
// `files`. Used by `vortaniq preview` and by the converter's --preview.
class PreviewWriter {
 public:
  explicit PreviewWriter(FileSystem& files);

  void Feed(std::string_view bytes);
  // The end of one script: a command left open ends here.
  void EndScript();
  // One whole script, read by its (DOS-style) name to its end. Raises as the file system does;
  // what was read before stays drawn.
  void FeedScript(std::string_view name);

  // Writes the picture under `svg_name`: completely, or (on failure) not at all, leaving what
  // was there before; a device or a FIFO is written in place. False on failure, with Error()
  // saying why.
  bool Finish(const std::string& svg_name);

  [[nodiscard]] const std::string& Error() const { return error_; }
  [[nodiscard]] std::span<const NotDrawn> NotDrawnCommands() const {
    return interpreter_.not_drawn();
  }
  // One line per kind of command not drawn, with its count.
  void ReportNotDrawn(std::FILE* err) const;

 private:
  FileSystem& files_;
  LayerTable layers_;
  SvgCanvas canvas_;
  ScriptInterpreter interpreter_;
  ScriptTokenizer tokenizer_;
  std::string error_;
  bool finished_ = false;
};

}  // namespace vortaniq::preview
