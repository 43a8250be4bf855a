#include "preview/svg_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/error_text.h"
#include "preview/svg_text.h"

namespace vortaniq::preview {
namespace {

// Roughly how wide a letter of the text font is, for the extent, as a share of its height.
constexpr double kLetterWidth = 0.75;
// SVG sizes a font by its em; capitals are about 0.72 of it high.
constexpr double kFontPerLetterHeight = 1.4;

std::size_t Index(int layer) { return static_cast<std::size_t>(layer); }

// Twice the area of the triangle from the origin along the line: the lines of a closed outline
// add up to twice its area, positive when it runs counterclockwise.
double TwiceSwept(Point from, Point to) { return from.x * to.y - to.x * from.y; }

}  // namespace

SvgCanvas::SvgCanvas(FileSystem& files) : files_(files) { sinks_.reserve(kMaxOpenPaths); }

std::size_t SvgCanvas::SinkFor(int layer, PathKind kind, double width) {
  const std::int64_t key =
      kind == PathKind::kStroke || kind == PathKind::kOutlined ? Hundredths(width) : 0;
  auto matches = [&](const PathSink& sink) {
    return sink.layer() == layer && sink.kind() == kind && sink.width() == key;
  };
  if (last_sink_ < sinks_.size() && matches(sinks_[last_sink_])) {
    sinks_[last_sink_].last_use = ++uses_;
    return last_sink_;
  }
  auto found = std::find_if(sinks_.begin(), sinks_.end(), matches);
  if (found == sinks_.end()) {
    if (sinks_.size() == kMaxOpenPaths) {
      auto oldest = std::min_element(
          sinks_.begin(), sinks_.end(),
          [](const PathSink& a, const PathSink& b) { return a.last_use < b.last_use; });
      Flush(*oldest);
      if (oldest != sinks_.end() - 1) *oldest = std::move(sinks_.back());
      sinks_.pop_back();
    }
    sinks_.emplace_back(layer, kind, key);
    found = sinks_.end() - 1;
  }
  last_sink_ = static_cast<std::size_t>(found - sinks_.begin());
  found->last_use = ++uses_;
  return last_sink_;
}

PathSink& SvgCanvas::StrokeSink(int layer, double width) {
  return sinks_[SinkFor(layer, width < kHairline ? PathKind::kHairline : PathKind::kStroke, width)];
}

void SvgCanvas::Written(PathSink& sink) {
  if (sink.data().size() >= kPathSplit) Flush(sink);
}

void SvgCanvas::Flush(PathSink& sink) {
  if (sink.empty() && !sink.open_in_file) return;
  if (!sink.open_in_file) Write(sink.layer(), sink.ElementStart());
  Write(sink.layer(), sink.data());
  Write(sink.layer(), PathSink::kElementEnd);
  sink.open_in_file = false;
  sink.Clear();
}

void SvgCanvas::WriteElement(const PathSink& sink, std::string_view data) {
  Write(sink.layer(), sink.ElementStart());
  Write(sink.layer(), data);
  Write(sink.layer(), PathSink::kElementEnd);
}

// An area's outline may run longer than one piece: its element stays open in the layer's file
// and its data goes there as it comes. Such an area has its element to itself (the shapes
// gathered before it get one of their own), so that its winding meets no other shape's.
void SvgCanvas::StreamOpenArea(PathSink& sink) {
  if (sink.data().size() < kPathSplit) return;
  const std::string_view data = sink.data();
  if (!sink.open_in_file) {
    if (area_start_ > 0) WriteElement(sink, data.substr(0, area_start_));
    Write(sink.layer(), sink.ElementStart());
  }
  sink.open_in_file = true;
  Write(sink.layer(), data.substr(area_start_));
  sink.ClearKeepingPen();
  area_start_ = 0;
}

void SvgCanvas::Line(int layer, double width, Point from, Point to) {
  PathSink& sink = StrokeSink(layer, width);
  sink.Line(from, to);
  extent_.Add(from, width / 2.0);
  extent_.Add(to, width / 2.0);
  Written(sink);
}

void SvgCanvas::Arc(int layer, double width, const ArcSegment& arc) {
  PathSink& sink = StrokeSink(layer, width);
  sink.Arc(arc);
  const Box bounds = ArcBounds(arc);
  extent_.Add(Point{bounds.min_x, bounds.min_y}, width / 2.0);
  extent_.Add(Point{bounds.max_x, bounds.max_y}, width / 2.0);
  Written(sink);
}

// A disc is a dot of a line as wide as the disc: it shares the path of such lines.
void SvgCanvas::Disc(int layer, Point center, double radius) {
  if (radius <= 0.0) return;
  PathSink& sink = StrokeSink(layer, 2.0 * radius);
  sink.Dot(center);
  extent_.Add(center, radius);
  Written(sink);
}

void SvgCanvas::Ring(int layer, double width, Point center, double radius) {
  if (radius <= 0.0) return;
  PathSink& sink = StrokeSink(layer, width);
  sink.Circle(center, radius);
  extent_.Add(center, radius + width / 2.0);
  Written(sink);
}

void SvgCanvas::Rectangle(int layer, Point a, Point b) {
  PathSink& sink = sinks_[SinkFor(layer, PathKind::kArea, 0.0)];
  // From its lower left corner, whichever corners the script gave: counterclockwise, as the
  // areas it shares its element with.
  sink.Rectangle({std::min(a.x, b.x), std::min(a.y, b.y)},
                 {std::max(a.x, b.x), std::max(a.y, b.y)});
  extent_.Add(a);
  extent_.Add(b);
  Written(sink);
}

void SvgCanvas::BeginArea(int layer, double width, Point first) {
  const bool outlined = width >= kHairline;
  area_ = SinkFor(layer, outlined ? PathKind::kOutlined : PathKind::kArea, width);
  area_margin_ = outlined ? width / 2.0 : 0.0;
  area_start_ = sinks_[area_].data().size();
  area_first_ = area_pen_ = first;
  area_twice_ = 0.0;
  sinks_[area_].StartArea(first);
  extent_.Add(first, area_margin_);
}

void SvgCanvas::AreaLine(Point to) {
  if (area_ == kNoArea) return;
  PathSink& sink = sinks_[area_];
  sink.AreaLine(to);
  area_twice_ += TwiceSwept(area_pen_, to);
  area_pen_ = to;
  extent_.Add(to, area_margin_);
  StreamOpenArea(sink);
}

void SvgCanvas::AreaArc(const ArcSegment& arc) {
  if (area_ == kNoArea) return;
  PathSink& sink = sinks_[area_];
  sink.AreaArc(arc);
  // The chord, and the circle's segment between chord and arc (signed as the sweep).
  const double sweep = arc.sweep_degrees * std::numbers::pi / 180.0;
  area_twice_ +=
      TwiceSwept(area_pen_, arc.to) + arc.radius * arc.radius * (sweep - std::sin(sweep));
  area_pen_ = arc.to;
  const Box bounds = ArcBounds(arc);
  extent_.Add(Point{bounds.min_x, bounds.min_y}, area_margin_);
  extent_.Add(Point{bounds.max_x, bounds.max_y}, area_margin_);
  StreamOpenArea(sink);
}

void SvgCanvas::EndArea() {
  if (area_ == kNoArea) return;
  PathSink& sink = sinks_[area_];
  area_ = kNoArea;
  sink.CloseArea();
  area_twice_ += TwiceSwept(area_pen_, area_first_);
  if (sink.open_in_file) {
    Flush(sink);
  } else if (area_twice_ < 0.0) {
    // Within one element the fill adds up the windings of its shapes: a clockwise area would
    // cancel the counterclockwise ones it overlaps, where EAGLE fills each polygon on its own.
    // It gets an element of its own.
    const std::string_view data = sink.data();
    if (area_start_ > 0) WriteElement(sink, data.substr(0, area_start_));
    WriteElement(sink, data.substr(area_start_));
    sink.Clear();
  } else {
    Written(sink);
  }
}

void SvgCanvas::Text(int layer, Point at, double size, double degrees, bool mirrored,
                     std::string_view text) {
  if (text.empty() || size <= 0.0) return;
  std::string element = "<text";
  const double font = size * kFontPerLetterHeight;
  if (degrees == 0.0 && !mirrored) {
    element += " x=\"";
    AppendNumber(element, at.x);
    element += "\" y=\"";
    AppendNumber(element, -at.y);
    element += '"';
  } else {
    element += " transform=\"translate(";
    AppendNumber(element, at.x);
    element += ' ';
    AppendNumber(element, -at.y);
    element += ')';
    if (degrees != 0.0) {
      element += "rotate(";
      AppendNumber(element, -degrees);
      element += ')';
    }
    if (mirrored) element += "scale(-1 1)";
    element += '"';
  }
  element += " font-size=\"";
  AppendNumber(element, font);
  element += "\">";
  AppendXmlText(element, text);
  element += "</text>\n";
  Write(layer, element);

  // The corners of the text's box, turned about its origin.
  const double length = static_cast<double>(text.size()) * size * kLetterWidth;
  const double angle = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double sign = mirrored ? -1.0 : 1.0;
  for (const auto& [u, v] : {std::pair{0.0, 0.0}, std::pair{length, 0.0}, std::pair{0.0, size},
                             std::pair{length, size}}) {
    extent_.Add(Point{at.x + sign * (u * c - v * s), at.y + u * s + v * c});
  }
}

// A failed scratch file ends the drawing's way to the disk: what follows is dropped, and the
// picture reports the first failure.
void SvgCanvas::Write(int layer, std::string_view bytes) {
  if (!error_.empty()) return;
  std::unique_ptr<BufferedFile>& file = layer_files_[Index(layer)];
  try {
    if (file == nullptr) file = std::make_unique<BufferedFile>(files_.OpenScratch());
  } catch (const NumberedError& error) {
    Fail("cannot open a scratch file", error);
    return;
  }
  try {
    file->Write(bytes);
  } catch (const NumberedError& error) {
    Fail("cannot write a scratch file", error);
  }
}

void SvgCanvas::Fail(std::string_view what, const NumberedError& error) {
  if (error_.empty()) error_ = std::string(what) + ": " + ErrorDescription(error.number());
}

bool SvgCanvas::Complete() {
  for (PathSink& sink : sinks_) Flush(sink);
  sinks_.clear();
  for (std::unique_ptr<BufferedFile>& file : layer_files_) {
    if (file == nullptr || !error_.empty()) continue;
    try {
      file->Flush();
    } catch (const NumberedError& error) {
      Fail("cannot write a scratch file", error);
      continue;
    }
    try {
      file->file().Rewind();
    } catch (const NumberedError& error) {
      Fail("cannot read a scratch file", error);
    }
  }
  return error_.empty();
}

std::vector<int> SvgCanvas::LayersDrawn() const {
  std::vector<int> layers;
  for (int layer = 1; layer <= kLastLayer; ++layer) {
    if (layer_files_[Index(layer)] != nullptr) layers.push_back(layer);
  }
  return layers;
}

void SvgCanvas::CopyLayer(int layer, BufferedFile& out) {
  const std::unique_ptr<BufferedFile>& file = layer_files_[Index(layer)];
  if (file == nullptr) return;
  std::vector<char> buffer(kPathSplit);
  for (;;) {
    std::size_t count = 0;
    try {
      count = file->file().Read(buffer.data(), buffer.size());
    } catch (const NumberedError& error) {
      Fail("cannot read a scratch file", error);
      throw;
    }
    if (count == 0) return;
    out.Write(std::string_view(buffer.data(), count));
  }
}

}  // namespace vortaniq::preview
