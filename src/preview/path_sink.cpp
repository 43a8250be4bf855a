#include "preview/path_sink.h"

#include <cmath>

#include "preview/svg_text.h"

namespace vortaniq::preview {

void PathSink::MoveTo(Point p) {
  if (has_pen_ && SameSpot(pen_, p)) return;
  Command('M');
  Pair(p);
}

// A pair after "M" or "L" needs no letter of its own: SVG repeats the line command.
void PathSink::Command(char letter) {
  const bool implied = letter == 'L' && (last_command_ == 'M' || last_command_ == 'L');
  if (!implied) data_.push_back(letter);
  last_command_ = letter;
}

void PathSink::Pair(Point p) {
  AppendNumber(data_, p.x);
  AppendNumber(data_, -p.y);
  pen_ = p;
  has_pen_ = true;
}

void PathSink::Line(Point from, Point to) {
  MoveTo(from);
  Command('L');
  Pair(to);
}

void PathSink::Arc(const ArcSegment& arc) {
  MoveTo(arc.from);
  AreaArc(arc);
}

void PathSink::Dot(Point center) {
  Command('M');
  Pair(center);
  data_ += "h0";
  last_command_ = 'h';
}

void PathSink::Circle(Point center, double radius) {
  const Point right{center.x + radius, center.y};
  const Point left{center.x - radius, center.y};
  Command('M');
  Pair(right);
  for (const Point& p : {left, right}) {
    Command('A');
    AppendNumber(data_, radius);
    AppendNumber(data_, radius);
    data_ += " 0 1 0";
    Pair(p);
  }
}

void PathSink::Rectangle(Point a, Point b) {
  Command('M');
  Pair(a);
  data_.push_back('H');
  AppendNumber(data_, b.x);
  data_.push_back('V');
  AppendNumber(data_, -b.y);
  data_.push_back('H');
  AppendNumber(data_, a.x);
  data_.push_back('Z');
  last_command_ = 'Z';
  has_pen_ = false;
}

void PathSink::StartArea(Point first) {
  Command('M');
  Pair(first);
}

void PathSink::AreaLine(Point to) {
  Command('L');
  Pair(to);
}

// In SVG's y-down coordinates a counterclockwise arc of the board turns the other way.
void PathSink::AreaArc(const ArcSegment& arc) {
  Command('A');
  AppendNumber(data_, arc.radius);
  AppendNumber(data_, arc.radius);
  data_ += std::abs(arc.sweep_degrees) > 180.0 ? " 0 1" : " 0 0";
  data_ += arc.sweep_degrees > 0.0 ? " 0" : " 1";
  Pair(arc.to);
}

void PathSink::CloseArea() {
  data_.push_back('Z');
  last_command_ = 'Z';
  has_pen_ = false;
}

std::string PathSink::ElementStart() const {
  std::string start = "<path";
  switch (kind_) {
    case PathKind::kStroke:
      start += " stroke-width=\"";
      AppendNumber(start, static_cast<double>(width_) / 100.0);
      start += '"';
      break;
    case PathKind::kHairline:
      start += " stroke-width=\"1\" vector-effect=\"non-scaling-stroke\"";
      break;
    case PathKind::kArea:
      start += " class=\"a\"";
      break;
    case PathKind::kOutlined:
      start += " class=\"f\" stroke-width=\"";
      AppendNumber(start, static_cast<double>(width_) / 100.0);
      start += '"';
      break;
  }
  start += " d=\"";
  return start;
}

void PathSink::ClearKeepingPen() {
  const bool ends_in_number = EndsInNumber(data_);
  data_.clear();
  if (ends_in_number) data_.push_back(' ');
}

void PathSink::Clear() {
  data_.clear();
  has_pen_ = false;
  last_command_ = 0;
}

}  // namespace vortaniq::preview
