#pragma once

// Runs scripts through the preview writer with the machine's files (in a temporary directory)
// and returns the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native_file_system.h"
#include "preview/preview_writer.h"
#include "support/temp_dir.h"

namespace vortaniq::preview::testing {

struct Rendered {
  bool ok = false;
  std::string svg;
  std::vector<NotDrawn> not_drawn;

  [[nodiscard]] std::int64_t NotDrawnCount(std::string_view what) const {
    for (const NotDrawn& entry : not_drawn) {
      if (entry.what == what) return entry.count;
    }
    return 0;
  }
  // The picture from its legend on; a failure, and nothing, when it has none.
  [[nodiscard]] std::string Legend() const {
    const std::size_t legend = svg.find("<g id=\"legend\"");
    if (legend == std::string::npos) {
      ADD_FAILURE() << "the picture has no legend";
      return "";
    }
    return svg.substr(legend);
  }
};

// Each script is fed in pieces of `piece` bytes.
inline Rendered RenderScripts(std::initializer_list<std::string_view> scripts,
                              std::size_t piece = std::string_view::npos) {
  const vortaniq::testing::TempDir dir;
  NativeFileSystem files;
  PreviewWriter writer(files);
  for (std::string_view script : scripts) {
    for (std::size_t at = 0; at < script.size(); at += std::min(piece, script.size() - at)) {
      writer.Feed(script.substr(at, piece));
    }
    writer.EndScript();
  }
  Rendered rendered;
  rendered.ok = writer.Finish("picture.svg");
  if (rendered.ok) rendered.svg = dir.Read("picture.svg");
  const auto not_drawn = writer.NotDrawnCommands();
  rendered.not_drawn.assign(not_drawn.begin(), not_drawn.end());
  return rendered;
}

inline Rendered Render(std::string_view script, std::size_t piece = std::string_view::npos) {
  return RenderScripts({script}, piece);
}

}  // namespace vortaniq::preview::testing
