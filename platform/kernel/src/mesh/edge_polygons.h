#pragma once

#include <unordered_map>
#include <vector>

#include <TopoDS_Edge.hxx>

namespace kernel {

// Open CASCADE's triangulation of a face takes time that grows faster than the points on its boundary. So an edge
// whose polygon is much finer than the usual one is given to it with only some of the points, and each face's mesh
// takes the others in afterwards. These are the parameters of all the points of such edges, in order along the curve.
class EdgePolygons {
 public:
  void keep(const TopoDS_Edge& edge, std::vector<double> parameters) {
    parameters_[edge.TShape().get()] = std::move(parameters);
  }

  bool isEmpty() const { return parameters_.empty(); }

  // Null where the mesher has the edge's whole polygon.
  const std::vector<double>* of(const TopoDS_Edge& edge) const {
    const auto found = parameters_.find(edge.TShape().get());
    return found == parameters_.end() ? nullptr : &found->second;
  }

 private:
  std::unordered_map<const TopoDS_TShape*, std::vector<double>> parameters_;
};

}  // namespace kernel
