#pragma once

#include <span>
#include <vector>

#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

#include "shape/viewpoint.h"

namespace kernel {

struct SceneShape {
  TopoDS_Shape shape;
  gp_Trsf placement;
  double normalDegrees = 0;  // as MeshTolerances takes them
  double surfaceDistance = 0;
};

// A stretch of an edge or of a face's silhouette that is wholly visible or wholly hidden.
struct DrawnLine {
  std::size_t shape = 0;  // its index in the scene
  TopoDS_Shape edge;      // null for a silhouette across a face
  TopoDS_Shape outlined;  // the curved face that turns away from the eye along the line, if there is one
  bool visible = false;
  std::vector<gp_Pnt> points;  // in the world, on the true curve, as close together as the shape's tolerances ask
};

// The edges and silhouettes of shapes that hide one another. Seams count as edges; edges seen end-on are left out.
std::vector<DrawnLine> drawHiddenLines(std::span<const SceneShape> scene, const Viewpoint& viewpoint);

}  // namespace kernel
