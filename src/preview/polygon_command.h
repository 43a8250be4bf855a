#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "preview/geometry.h"
#include "preview/pending_curve.h"
#include "preview/script_command.h"

namespace vortaniq::preview {

// POLYGON ['signal'] [width] (x y) [curve|@radius] (x y) ... : a filled area, closed when the
// first point comes again or when the command ends. EAGLE fills every polygon by itself, while
// the picture gathers the polygons of a layer in one path filled by the non-zero rule: so each
// polygon is drawn counter-clockwise, or two overlapping ones of opposite turns would leave
// their overlap empty. A polygon of more than kMaxTurnedEdges edges is drawn as it comes.
class PolygonCommand final : public ScriptCommand {
 public:
  using ScriptCommand::ScriptCommand;
  void Start() override;
  void Take(const Token& token) override;
  void End() override { Close(std::nullopt); }

 private:
  struct Edge {
    Point to;
    std::optional<ArcSegment> arc;
  };

  static constexpr std::size_t kMaxTurnedEdges = 16384;

  void AddVertex(Point p);
  void AddEdge(const Edge& edge);
  void StartArea();
  void PutEdge(const Edge& edge);
  void Close(const std::optional<ArcSegment>& closing);
  // The edges held back, clockwise ones turned round, and the closing edge.
  void PutHeldEdges(const std::optional<ArcSegment>& closing);

  int vertices_ = 0;
  Point first_;
  Point last_;
  PendingCurve curve_;
  // The edges wait until the polygon closes (its turn is known then), or until there are more
  // than kMaxTurnedEdges of them.
  bool area_started_ = false;
  std::vector<Edge> waiting_edges_;
  double twice_area_ = 0.0;  // signed, counter-clockwise positive, of the edges so far
};

}  // namespace vortaniq::preview
