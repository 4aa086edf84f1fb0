#pragma once

#include <vector>

#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>

#include "shape/adopt.h"

namespace kernel {

// An algorithm's result as numbered faces, edges and vertices, each with the entities that it descends from.
struct Survey {
  struct Origin {
    TOPOLOGY* entity;
    TopoDS_Shape piece;
    bool isWhole;  // the piece is all of the entity
  };

  struct Lineage {
    std::vector<Origin> origins;  // in the order of the operands' entities
    bool fromHidden = false;      // descends from a seam or a split that no entity stood for
  };

  struct Vertex : Lineage {
    TopoDS_Vertex shape;
  };

  struct Edge : Lineage {
    TopoDS_Edge shape;  // forward
    int start = 0;
    int end = 0;
    std::vector<int> uses;  // none in a wire
    bool reversedInWire = false;
    bool isSlit = false;
  };

  struct Face : Lineage {
    TopoDS_Face shape;
    int solid = -1;
  };

  // One side of an edge. Uses link up in rings with their face to the left.
  struct Use {
    int edge = 0;
    int face = 0;
    bool reversed = false;
    int next = 0;
    int previous = 0;
  };

  Survey(const TopoDS_Shape& result, const std::vector<Operand>& operands, const History& history);

  int startOf(const Use& use) const { return use.reversed ? edges[use.edge].end : edges[use.edge].start; }
  int endOf(const Use& use) const { return use.reversed ? edges[use.edge].start : edges[use.edge].end; }
  // The edge as its face holds it.
  TopoDS_Edge shapeOf(const Use& use) const;

  std::vector<Vertex> vertices;
  std::vector<Edge> edges;
  std::vector<Face> faces;
  std::vector<Use> uses;
  std::vector<int> loneVertices;
  int solidCount = 0;
};

}  // namespace kernel
