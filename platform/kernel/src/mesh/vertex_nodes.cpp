#include "mesh/vertex_nodes.h"

#include <map>
#include <vector>

#include <BRep_Tool.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include "geometry/disjoint_sets.h"

namespace kernel {
namespace {

// A node of a face's triangulation where an edge's polygon ends, with the vertex there.
struct VertexNode {
  Handle(Poly_Triangulation) triangulation;
  TopLoc_Location location;
  int node;
  int vertex;
};

// The nodes at the ends of the edges' polygons on each face, with the vertex of the model at each. A node lies at the
// nearer of its edge's vertices, so that a node that stands for two vertices is found at both.
std::vector<VertexNode> vertexNodesOf(const TopoDS_Shape& meshed, const TopTools_IndexedMapOfShape& vertices) {
  std::vector<VertexNode> found;
  for (TopExp_Explorer faces(meshed, TopAbs_FACE); faces.More(); faces.Next()) {
    const TopoDS_Face& face = TopoDS::Face(faces.Current());
    TopLoc_Location location;
    const Handle(Poly_Triangulation)& triangulation = BRep_Tool::Triangulation(face, location);
    if (!triangulation) continue;
    for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
      const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
      const Handle(Poly_PolygonOnTriangulation)& polygon =
          BRep_Tool::PolygonOnTriangulation(edge, triangulation, location);
      if (!polygon || polygon->NbNodes() < 2 || BRep_Tool::Degenerated(edge)) continue;
      TopoDS_Vertex first, last;
      TopExp::Vertices(edge, first, last);
      if (first.IsNull() || last.IsNull()) continue;
      for (const int node : {polygon->Node(1), polygon->Node(polygon->NbNodes())}) {
        const gp_Pnt point = triangulation->Node(node).Transformed(location.Transformation());
        const bool nearFirst = point.Distance(BRep_Tool::Pnt(first)) <= point.Distance(BRep_Tool::Pnt(last));
        found.push_back({triangulation, location, node, vertices.FindIndex(nearFirst ? first : last) - 1});
      }
    }
  }
  return found;
}

}  // namespace

void joinVerticesMeshedAsOne(const TopoDS_Shape& meshed) {
  TopTools_IndexedMapOfShape vertices;
  TopExp::MapShapes(meshed, TopAbs_VERTEX, vertices);
  const std::vector<VertexNode> nodes = vertexNodesOf(meshed, vertices);

  DisjointSets groups(vertices.Extent());
  std::map<std::pair<const Poly_Triangulation*, int>, int> vertexAtNode;
  bool joined = false;
  for (const VertexNode& node : nodes) {
    const auto [known, isNew] = vertexAtNode.try_emplace({node.triangulation.get(), node.node}, node.vertex);
    if (isNew || groups.find(known->second) == groups.find(node.vertex)) continue;
    groups.join(known->second, node.vertex);
    joined = true;
  }
  if (!joined) return;

  std::vector<gp_XYZ> sums(vertices.Extent());
  std::vector<int> counts(vertices.Extent());
  for (int vertex = 0; vertex < vertices.Extent(); ++vertex) {
    sums[groups.find(vertex)] += BRep_Tool::Pnt(TopoDS::Vertex(vertices(vertex + 1))).XYZ();
    ++counts[groups.find(vertex)];
  }
  for (const VertexNode& node : nodes) {
    const int group = groups.find(node.vertex);
    if (counts[group] < 2) continue;
    const gp_Pnt common(sums[group] / counts[group]);
    node.triangulation->SetNode(node.node, common.Transformed(node.location.Transformation().Inverted()));
  }
}

}  // namespace kernel
