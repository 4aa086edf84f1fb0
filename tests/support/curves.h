#pragma once

// Curve entities and regions for tests. Flat ones lie in the xy plane; `placed` moves them elsewhere. The regions need
// the running module, and a step that fails throws, which fails the test.

#include <functional>
#include <vector>

#include "mv/db/conics.h"
#include "mv/db/lines.h"
#include "mv/db/modeler_entities.h"
#include "mv/db/polylines.h"
#include "mv/db/spline.h"
#include "support/solids.h"

struct PolylineVertex {
  double x = 0;
  double y = 0;
  double bulge = 0;
};

MvSmartPtr<MvDbLine> newLine(const MvGePoint3d& start, const MvGePoint3d& end);
MvSmartPtr<MvDbCircle> newCircle(double radius, const MvGePoint3d& centre = {});
MvSmartPtr<MvDbArc> newArc(double radius, double startAngle, double endAngle, const MvGePoint3d& centre = {});
// With its major axis along x. The angles are polar.
MvSmartPtr<MvDbEllipse> newEllipse(double major, double minor, double startAngle = 0, double endAngle = kTwoPi);
MvSmartPtr<MvDbPolyline> newPolyline(const std::vector<PolylineVertex>& vertices, bool closed);
MvSmartPtr<MvDb2dPolyline> new2dPolyline(const std::vector<PolylineVertex>& vertices, bool closed);
MvSmartPtr<MvDb3dPolyline> new3dPolyline(const MvGePoint3dArray& points, bool closed);
// A closed polyline that runs counter-clockwise from its low corner.
MvSmartPtr<MvDbPolyline> newRectangle(double x0, double y0, double x1, double y1);
// Clamped, with even knots; closed when its last control point is its first.
MvSmartPtr<MvDbSpline> newSpline(const MvGePoint3dArray& controlPoints, int degree = 3);
// About the z axis, from the x axis upwards.
MvSmartPtr<MvDbHelix> newHelix(double radius, double height, double turns);

// A line from each corner to the next, and from the last to the first.
MvDbEntityArray linesAround(const MvGePoint3dArray& corners);

// A rigid motion that leaves nothing parallel to a world axis.
MvGeMatrix3d tiltedPlacement();

// Moves the entity itself, and answers it.
MvDbEntityPtr placed(const MvDbEntityPtr& entity, const MvGeMatrix3d& matrix);

// One region of all that the curves enclose, with holes.
Geometry regionOf(const MvDbEntityArray& curves, bool splitAtIntersections = false);
MvDbRegionPtr newRegion(const MvDbEntityArray& curves);

// How much of the curves a test holds on, sampled `spacing` apart and leaving out `margin` at either end of each.
struct SampledRuns {
  double total = 0;
  double longest = 0;  // in one run of samples
};
SampledRuns runsWhere(const MvDbEntityArray& curves, double spacing, double margin,
                      const std::function<bool(const MvGePoint3d&)>& holds);
