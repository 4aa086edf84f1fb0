#pragma once

#include <optional>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "kernel/skin.h"
#include "sweep/outline.h"
#include "sweep/path.h"

namespace kernel::sweep {

// How a skin crosses a section: at an angle from straight outward in the section's plane.
struct TakeOff {
  double angle;
  double magnitude = 0;
};

// Sections, and at most one of the other things that shape a skin.
struct SkinPlan {
  std::vector<Outline> sections;
  bool ruled = false;
  std::vector<Outline> guides;
  std::optional<Path> path;
  std::map<size_t, TakeOff> takeOffs;  // by section
};

TopoDS_Shape skinned(SkinPlan plan, const skin_options& options);

}  // namespace kernel::sweep
