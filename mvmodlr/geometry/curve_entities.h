#pragma once

// Edges as curve entities of the host's database. Every function answers eInvalidInput for an edge that it cannot read.

#include "mv/db/entity.h"
#include "mv/ge/arrays.h"
#include "mv/rx/status.h"

class EDGE;
class ENTITY;

// A line, circle, arc, ellipse or spline, or a point for an edge without a curve: in world coordinates.
Mvad::ErrorStatus edgeToDbCurve(ENTITY* edge, MvDbEntityPtr& entity);

struct EdgeNurbsData {
  int degree = 0;
  bool closed = false;
  bool periodic = false;
  MvGePoint3dArray controlPoints;
  MvDoubleArray knots;
  MvDoubleArray weights;  // empty unless rational
};

// Any edge as a spline of its own extent, in world coordinates.
Mvad::ErrorStatus edgeNurbsData(const EDGE* edge, EdgeNurbsData& data);

// These four answer in the body's own space. The angles are those of an MvDbArc.
Mvad::ErrorStatus edgeEllipseParams(EDGE* edge, MvGePoint3d& centre, MvGeVector3d& normal, double& majorRadius,
                                    double& startAngle, double& endAngle);
Mvad::ErrorStatus closedEdgeEllipseParams(EDGE* edge, MvGePoint3d& centre, MvGeVector3d& normal, double& radius);
// `start` and `end` are the curve's parameters.
Mvad::ErrorStatus edgeEllipseRawParams(EDGE* edge, MvGePoint3d& centre, MvGeVector3d& normal, MvGeVector3d& majorAxis,
                                       double& ratio, double& start, double& end);
Mvad::ErrorStatus edgeEndPoints(EDGE* edge, MvGePoint3d& start, MvGePoint3d& end);

// The angle of a direction in the plane, from the x axis that the host gives a plane with that normal.
double angleInPlane(const MvGeVector3d& direction, const MvGeVector3d& normal);
