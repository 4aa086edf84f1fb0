#pragma once

#include <vector>

#include <TopoDS_Shape.hxx>

#include "sweep/sampling.h"

namespace kernel::sweep {

// What one loop of a profile sweeps out: rows of patches from its first section to its last. Around material the
// sections run counter-clockwise, seen from ahead.
using Wall = std::vector<std::vector<Patch>>;

// The wall of an outline, then those of its holes.
struct Tube {
  std::vector<Wall> walls;
  bool solid = false;
};

struct TubeOptions {
  bool ring = false;     // the last section is the first again
  bool analytic = true;  // false for spline faces throughout
  bool selfTest = true;  // refuse walls that cross
  double inputGap = 0;   // how far apart neighbouring patches may lie
};

// A compound of solids and shells. Solids are capped with planes.
TopoDS_Shape shapeOfTubes(const std::vector<Tube>& tubes, const TubeOptions& options);

// Whether any of the patches passes through another, or through itself.
bool anyCross(const std::vector<const Patch*>& patches);

}  // namespace kernel::sweep
