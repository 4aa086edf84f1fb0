#pragma once

#include <TopoDS_Shape.hxx>

#include "kernel/sweep.h"
#include "sweep/path.h"
#include "sweep/profile.h"

// Each gives a compound of solids and shells.
namespace kernel::sweep {

struct Swept {
  TopoDS_Shape shape;
  // Faces are split at the levels where the draft used up an edge, and want merging.
  bool split = false;
  // The sweep runs back into its profile, which therefore bounds nothing.
  bool ring = false;
};

// Whether every section is the profile as it is.
bool keepsShape(const sweep_options& options);

// A twist turns about the line through `start`.
Swept extruded(Profile profile, const gp_XYZ& start, const gp_XYZ& vector, const sweep_options& options);
Swept revolved(Profile profile, const gp_XYZ& root, const gp_XYZ& axis, const sweep_options& options);
Swept sweptAlong(Profile profile, const Path& path, const sweep_options& options);

// The general case of them all, for a profile whose place on the path is known.
Swept sweptFrom(Profile profile, const Path& path, const Station& station, const sweep_options& options);

}  // namespace kernel::sweep
