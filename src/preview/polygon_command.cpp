#include "preview/polygon_command.h"

#include <span>

namespace vortaniq::preview {

void PolygonCommand::Start() {
  vertices_ = 0;
  edges_waiting_ = 0;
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
  last_ = p;
  const Edge edge{p, arc};
  if (area_started_) {
    PutEdge(edge);
    return;
  }
  waiting_edges_[edges_waiting_++] = edge;
  if (vertices_ == 3) StartArea();
}

void PolygonCommand::StartArea() {
  editor_.canvas().BeginArea(editor_.layer(), editor_.width(), first_);
  area_started_ = true;
  for (const Edge& edge : std::span(waiting_edges_).first(edges_waiting_)) PutEdge(edge);
  edges_waiting_ = 0;
}

void PolygonCommand::PutEdge(const Edge& edge) {
  if (edge.arc.has_value()) {
    editor_.canvas().AreaArc(*edge.arc);
  } else {
    editor_.canvas().AreaLine(edge.to);
  }
}

// Two vertices make an area too when an arc joins them.
void PolygonCommand::Close(const std::optional<ArcSegment>& closing) {
  if (vertices_ > 0 && !area_started_) {
    bool curved = closing.has_value();
    for (const Edge& edge : std::span(waiting_edges_).first(edges_waiting_))
      curved = curved || edge.arc.has_value();
    if (vertices_ == 2 && curved) StartArea();
  }
  if (area_started_) {
    if (closing.has_value()) editor_.canvas().AreaArc(*closing);
    editor_.canvas().EndArea();
  }
  vertices_ = 0;
  area_started_ = false;
  edges_waiting_ = 0;
  curve_.Reset();
}

}  // namespace vortaniq::preview
