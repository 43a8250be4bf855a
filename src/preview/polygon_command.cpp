#include "preview/polygon_command.h"

#include <cmath>
#include <numbers>

namespace vortaniq::preview {
namespace {

// Twice the signed area that the edge from `from` adds to its polygon: its chord's, and for an
// arc the circle segment between chord and arc.
double TwiceAreaOf(Point from, Point to, const std::optional<ArcSegment>& arc) {
  double twice = from.x * to.y - to.x * from.y;
  if (arc.has_value()) {
    const double sweep = arc->sweep_degrees * std::numbers::pi / 180.0;
    twice += arc->radius * arc->radius * (sweep - std::sin(sweep));
  }
  return twice;
}

ArcSegment Reversed(const ArcSegment& arc) {
  ArcSegment reversed = arc;
  reversed.from = arc.to;
  reversed.to = arc.from;
  reversed.start_degrees = arc.start_degrees + arc.sweep_degrees;
  reversed.sweep_degrees = -arc.sweep_degrees;
  return reversed;
}

}  // namespace

void PolygonCommand::Start() {
  vertices_ = 0;
  waiting_edges_.clear();
  curve_.Reset();
}

void PolygonCommand::Take(const Token& token) {
  if (curve_.Read(token, vertices_ > 0, editor_)) return;
  if (token.kind == TokenKind::kPoint && token.valid_point) AddVertex(editor_.PointOf(token));
}

void PolygonCommand::AddVertex(Point p) {
  if (vertices_ == 0) {
    first_ = p;
    last_ = p;
    vertices_ = 1;
    area_started_ = false;
    twice_area_ = 0.0;
    waiting_edges_.clear();
    curve_.Reset();
    return;
  }
  if (SameSpot(p, last_)) return;
  const std::optional<ArcSegment> arc = curve_.Take(last_, p);
  if (SameSpot(p, first_)) {
    Close(arc);
    return;
  }
  ++vertices_;
  AddEdge({p, arc});
}

void PolygonCommand::AddEdge(const Edge& edge) {
  twice_area_ += TwiceAreaOf(last_, edge.to, edge.arc);
  last_ = edge.to;
  if (area_started_) {
    PutEdge(edge);
    return;
  }
  waiting_edges_.push_back(edge);
  if (waiting_edges_.size() > kMaxTurnedEdges) {
    // Too long to hold: drawn in the turn it has.
    StartArea();
    for (const Edge& waiting : waiting_edges_) PutEdge(waiting);
    waiting_edges_.clear();
  }
}

void PolygonCommand::StartArea() {
  editor_.canvas().BeginArea(editor_.layer(), editor_.width(), first_);
  area_started_ = true;
}

void PolygonCommand::PutEdge(const Edge& edge) {
  if (edge.arc.has_value()) {
    editor_.canvas().AreaArc(*edge.arc);
  } else {
    editor_.canvas().AreaLine(edge.to);
  }
}

void PolygonCommand::PutHeldEdges(const std::optional<ArcSegment>& closing) {
  const double twice_area = twice_area_ + TwiceAreaOf(last_, first_, closing);
  if (twice_area >= 0.0) {
    StartArea();
    for (const Edge& edge : waiting_edges_) PutEdge(edge);
    if (closing.has_value()) editor_.canvas().AreaArc(*closing);
    return;
  }
  // Clockwise: drawn from the last vertex back to the first, and closed by the first edge.
  editor_.canvas().BeginArea(editor_.layer(), editor_.width(), last_);
  area_started_ = true;
  for (std::size_t k = waiting_edges_.size(); k > 0; --k) {
    const Point to = k >= 2 ? waiting_edges_[k - 2].to : first_;
    const std::optional<ArcSegment>& arc = waiting_edges_[k - 1].arc;
    PutEdge({to, arc.has_value() ? std::optional<ArcSegment>(Reversed(*arc)) : std::nullopt});
  }
  if (closing.has_value()) editor_.canvas().AreaArc(Reversed(*closing));
}

// Two vertices make an area too when an arc joins them.
void PolygonCommand::Close(const std::optional<ArcSegment>& closing) {
  if (vertices_ > 0 && !area_started_) {
    bool curved = closing.has_value();
    for (const Edge& edge : waiting_edges_) curved = curved || edge.arc.has_value();
    if (vertices_ >= 3 || (vertices_ == 2 && curved)) {
      PutHeldEdges(closing);
      editor_.canvas().EndArea();
    }
  } else if (area_started_) {
    if (closing.has_value()) editor_.canvas().AreaArc(*closing);
    editor_.canvas().EndArea();
  }
  vertices_ = 0;
  area_started_ = false;
  waiting_edges_.clear();
  curve_.Reset();
}

}  // namespace vortaniq::preview
