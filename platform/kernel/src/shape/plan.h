#pragma once

#include <memory>
#include <vector>

#include "shape/adopt.h"

namespace kernel {

// The graph that an algorithm's result will become, worked out before anything is changed. Origins are the entities
// that an item descends from; the first that is still free will be the item.
struct Plan {
  struct Vertex {
    std::vector<TOPOLOGY*> origins;
    TopoDS_Shape piece;
    SPAposition position;
  };

  struct Edge {
    std::vector<TOPOLOGY*> origins;
    std::vector<TopoDS_Shape> pieces;
    std::unique_ptr<EDGE> carrier;
    int start = 0;
    int end = 0;
    SPAbox place;
  };

  struct Coedge {
    std::vector<TOPOLOGY*> origins;
    int edge = 0;
    REVBIT sense = FORWARD;
    std::unique_ptr<pcurve> parameterCurve;
  };

  // A loop or a wire.
  using Path = std::vector<Coedge>;

  struct Face {
    std::vector<TOPOLOGY*> origins;
    std::vector<TopoDS_Shape> pieces;
    std::unique_ptr<FACE> carrier;
    std::vector<Path> loops;
    int solid = -1;
    SPAbox place;
  };

  std::vector<Vertex> vertices;
  std::vector<Edge> edges;
  std::vector<Face> faces;
  std::vector<Path> wires;
  bool isTidy = true;
  bool simplifiesSurfaces = false;
  // Faces of the shape end elsewhere than the graph's edges say, by up to the tolerance of a loose edge.
  bool movesBoundaries = false;
  // Seams of the shape stray from the line where their surface closes.
  bool bendsSeams = false;
};

struct Survey;

// Drops seams and pole edges and joins what they, or the operands' boundaries, had split.
Plan planOf(Survey& survey, const AdoptOptions& options);

// Puts survivors in their old order and new items after them by position, which is the same in every run.
void putInOrder(Plan& plan, const std::vector<Operand>& operands);

}  // namespace kernel
