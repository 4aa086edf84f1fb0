#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "mv/ge/curve.h"
#include "mv/ge/matrix3d.h"

using CurvePtr = std::unique_ptr<MvGeCurve3d>;
using Curves = std::vector<CurvePtr>;

enum ProjectionMode : uint32_t {
  kProjectNone = 0,           // model coordinates
  kProjectToPlaneCoords = 1,  // through the matrix, then flat on z = 0
  kProjectOntoPlane = 2,      // onto the plane through the origin that faces the direction
  kProjectSilhouette2d = 3,   // the kernel's own view coordinates, in which no curve is known exactly
};

// Takes model geometry to the coordinates of a drawing.
struct Projector {
  ProjectionMode mode = kProjectNone;
  MvGeVector3d direction;
  MvGeMatrix3d matrix;
  MvGePoint3d origin;
  uint32_t option = 0;  // the run's quality; any but 0 tidies chains before splines are fitted through them

  bool isProjectToPlaneCoords() const { return mode == kProjectToPlaneCoords; }
  bool isProjectSilhouette2d() const { return mode == kProjectSilhouette2d; }

  MvGePoint3d projectPoint(const MvGePoint3d& point) const;
  // In plane coordinates a vector keeps its z.
  MvGeVector3d projectVector(const MvGeVector3d& vector) const;
  // A curve that casts no shadow is not flattened.
  CurvePtr projectCurve(CurvePtr curve) const;
};
