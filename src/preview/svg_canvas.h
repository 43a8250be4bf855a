#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/numbered_error.h"
#include "preview/buffered_file.h"
#include "preview/geometry.h"
#include "preview/layer_table.h"
#include "preview/path_sink.h"

namespace vortaniq::preview {

// Where the drawing goes while the scripts are read: every layer's elements into a scratch file
// of its own, and the extent of everything drawn. Lines, arcs, rings and discs of one layer and
// width gather in one path, as do a layer's filled shapes; a path is cut every 64 KB. Memory
// stays bounded: at most kMaxOpenPaths paths are gathered at a time.
class SvgCanvas {
 public:
  static constexpr std::size_t kPathSplit = 64 * 1024;
  static constexpr std::size_t kMaxOpenPaths = 32;
  static constexpr double kHairline = 1.0;  // mils: thinner lines are drawn one pixel wide

  explicit SvgCanvas(FileSystem& files);

  void Line(int layer, double width, Point from, Point to);
  void Arc(int layer, double width, const ArcSegment& arc);
  void Disc(int layer, Point center, double radius);
  void Ring(int layer, double width, Point center, double radius);
  void Rectangle(int layer, Point a, Point b);
  // A closed filled outline (POLYGON): its lines and arcs, then EndArea.
  void BeginArea(int layer, double width, Point first);
  void AreaLine(Point to);
  void AreaArc(const ArcSegment& arc);
  void EndArea();
  // EAGLE places a text's bottom left corner at the point; size is the letters' height.
  void Text(int layer, Point at, double size, double degrees, bool mirrored, std::string_view text);

  // Every gathered path written out; the layers drawn, in order, and their scratch files
  // rewound for reading. False when a scratch file failed (see Error()).
  bool Complete();
  [[nodiscard]] const Box& extent() const { return extent_; }
  [[nodiscard]] std::vector<int> LayersDrawn() const;
  // Copies a completed layer's elements to `out`. Raises as writing to `out` does, and as
  // reading the scratch file does (with Error() saying so).
  void CopyLayer(int layer, BufferedFile& out);
  [[nodiscard]] const std::string& Error() const { return error_; }

 private:
  std::size_t SinkFor(int layer, PathKind kind, double width);
  PathSink& StrokeSink(int layer, double width);
  void Written(PathSink& sink);
  void Flush(PathSink& sink);
  void StreamOpenArea(PathSink& sink);
  void WriteElement(const PathSink& sink, std::string_view data);
  void Write(int layer, std::string_view bytes);
  void Fail(std::string_view what, const NumberedError& error);

  FileSystem& files_;
  std::array<std::unique_ptr<BufferedFile>, kLastLayer + 1> layer_files_;
  std::vector<PathSink> sinks_;
  std::size_t last_sink_ = 0;
  std::uint64_t uses_ = 0;
  std::size_t area_ = kNoArea;  // the sink of the area being drawn
  static constexpr std::size_t kNoArea = static_cast<std::size_t>(-1);
  double area_margin_ = 0.0;
  // Of the area being drawn: where its data begins in its sink, its first point and the pen, and
  // twice its area so far (positive counterclockwise).
  std::size_t area_start_ = 0;
  Point area_first_;
  Point area_pen_;
  double area_twice_ = 0.0;
  Box extent_;
  std::string error_;
};

}  // namespace vortaniq::preview
