#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "preview/geometry.h"
#include "preview/pending_curve.h"
#include "preview/script_command.h"

namespace vortaniq::preview {

// POLYGON ['signal'] [width] (x y) [curve|@radius] (x y) ... : a filled area, closed when the
// first point comes again or when the command ends.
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

  void AddVertex(Point p);
  void StartArea();
  void PutEdge(const Edge& edge);
  void Close(const std::optional<ArcSegment>& closing);

  int vertices_ = 0;
  Point first_;
  Point last_;
  PendingCurve curve_;
  // The first two edges wait until a third vertex shows that the polygon is an area.
  bool area_started_ = false;
  std::array<Edge, 2> waiting_edges_;
  std::size_t edges_waiting_ = 0;
};

}  // namespace vortaniq::preview
