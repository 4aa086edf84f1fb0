#pragma once

#include <optional>
#include <vector>

#include "edit/junction.h"

namespace kernel::edit {

// Faces whose normals make a cross product shorter than this nearly touch, and their line of contact has no clear way.
inline constexpr double kLeastCrossing = 10 * kSmoothAngle;

// A walk along the line where the two faces of an edge meet by their new surfaces.
struct Walk {
  SPAposition from;
  SPAposition to;
  // 1 or -1: the way along the cross product of the faces' normals.
  double sense = 1;
  double longestStep = 0;
  // How far it may go to reach `to`.
  double farthest = 0;
  // When `to` is `from`, and the walk goes all the way round.
  bool closed = false;
};

// The points of the walk, both ends included, in steps that turn little. Nothing where the faces touch or part, or
// when the walk does not reach its end.
std::optional<std::vector<SPAposition>> walked(const Junction& junction, const Walk& walk);

}  // namespace kernel::edit
