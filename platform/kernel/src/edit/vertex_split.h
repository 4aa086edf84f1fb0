#pragma once

#include <array>
#include <functional>
#include <optional>

#include "kernel/topology.h"

namespace kernel::edit {

// Parts a vertex whose four faces no longer meet in a point into two, with a straight edge between them.
class VertexSplit {
 public:
  // Where two neighbouring edges meet now, if they do.
  using CornerOf = std::function<std::optional<SPAposition>(const EDGE*, const EDGE*)>;

  // Nothing unless the vertex has four faces, and two planar ones can take the new edge.
  static std::optional<VertexSplit> find(VERTEX* vertex, const CornerOf& cornerOf);

  const SPAposition& endOf(const EDGE* edge) const;
  void apply() const;

 private:
  using Fan = std::array<COEDGE*, 4>;

  VertexSplit(const Fan& leaving, const std::array<SPAposition, 2>& corners) : leaving_(leaving), corners_(corners) {}

  double lengthCutOff() const;

  Fan leaving_;                         // in order round the vertex
  std::array<SPAposition, 2> corners_;  // of the first two edges, and of the others
};

}  // namespace kernel::edit
