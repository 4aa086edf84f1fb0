/*
 * Judges whether host entities can bound a region, which plane they share and how closely their
 * curves have to meet. extentsOf feeds regionTolerance, whose result the region functions put in
 * force before they cover edges. isValidRegionBoundary looks at one entity alone, while
 * findCommonPlane and curves2dCross compare several. The two kinds of check do not replace each
 * other: findCommonPlane passes over an entity that is not flat instead of refusing it. No state
 * is kept between calls.
 */
#include "operations/region_boundaries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "bridge/curve_edges.h"
#include "geometry/comparisons.h"
#include "geometry/entity_planes.h"
#include "geometry/size_tolerance.h"
#include "mv/db/lines.h"
#include "mv/db/quadrilaterals.h"
#include "mv/db/spline.h"
#include "mv/ge/curve_intersection.h"
#include "mv/ge/line.h"
#include "operations/profile_checks.h"
#include "runtime/resabs_scope.h"

namespace {

constexpr double kBoundaryTolerance = 1e-6;
constexpr double kRounding = 1e-14;  // of a coordinate, after a few steps of arithmetic

bool sidesCross(const MvGePoint3d& a, const MvGePoint3d& b, const MvGePoint3d& c, const MvGePoint3d& d) {
  MvGePoint3dArray points;
  return MvDbLine(a, b).intersectWith(MvDbLine(c, d), points) == Mvad::eOk && !points.empty();
}

bool inLine(const MvGePoint3d& a, const MvGePoint3d& b, const MvGePoint3d& c) { return (b - a).isParallelTo(c - a); }

bool isPolygon(const MvDbQuadrilateral& shape) {
  const MvGePoint3dArray p = distinctCorners(shape);
  // A repeated corner leaves a triangle, which passes unless it is flattened into a line. Two
  // corners or fewer are refused.
  if (p.size() < 4) return p.size() == 3 && !inLine(p[0], p[1], p[2]);
  const bool thirdInLine = inLine(p[0], p[1], p[2]);
  const bool fourthInLine = inLine(p[0], p[1], p[3]);
  if (thirdInLine && fourthInLine) return false;
  // Four points with three of them in one line are flat anyway, and p[0], p[1] and p[2] may then
  // span no plane, so the test runs only when neither p[2] nor p[3] is in line with p[0] and p[1].
  if (!thirdInLine && !fourthInLine && !MvGePlane(p[1], p[0], p[2]).isOn(p[3])) return false;

  // With p as (0,0), (1,0), (0,1), (1,1), the sides p[1]-p[2] and p[3]-p[0] cross at (0.5,0.5),
  // which only an MvDbSolid may do. If just the other pair crosses, a solid is refused too.
  const bool flanksCross = sidesCross(p[1], p[2], p[3], p[0]);
  if (!flanksCross && !sidesCross(p[0], p[1], p[2], p[3])) return true;
  // A filled shape whose corners were given round its outline is an hourglass, which splits into two triangles.
  const bool anyInLine = thirdInLine || fourthInLine || inLine(p[0], p[2], p[3]) || inLine(p[1], p[2], p[3]);
  return shape.isKindOf(MvDbSolid::desc()) && flanksCross && !anyInLine;
}

// Appends the plane that two lines span, unless they are one line. False for skew lines.
bool appendSpannedPlane(const MvGeLine3d& line, const MvGeLine3d& previous, const MvGeTol& tolerance,
                        std::vector<MvGePlane>& planes) {
  if (line.isColinearTo(previous, tolerance)) return true;
  if (line.isParallelTo(previous, tolerance)) {
    // Parallel directions have a zero cross product, so two points of one line and one of the
    // other give the plane.
    planes.emplace_back(line.pointOnLine(), previous.pointOnLine(), line.pointOnLine() + line.direction());
    return true;
  }
  MvGePoint3d meeting;
  if (!line.intersectWith(previous, meeting, tolerance)) return false;
  planes.emplace_back(meeting, line.direction().crossProduct(previous.direction()));
  return true;
}

// Far out, points are rounded more coarsely than the host's tolerances allow, and a short entity turns that into
// doubt about its direction. One no longer than that rounding has no direction to doubt.
MvGeTol commonPlaneTolerance(const MvDbEntityArray& entities) {
  double reach = 0;
  std::vector<double> sizes;
  for (const MvDbEntityPtr& entity : entities) {
    MvDbExtents box;
    if (!entity || entity->getGeomExtents(box) != Mvad::eOk) continue;
    for (int axis = 0; axis < 3; ++axis)
      reach = std::max({reach, std::abs(box.minPoint()[axis]), std::abs(box.maxPoint()[axis])});
    sizes.push_back(box.minPoint().distanceTo(box.maxPoint()));
  }
  // At a reach of 1e7 the rounding term is 1e-14 * 1e7 = 1e-7. If the shortest entity above that
  // is 1 long, directions may then differ by 1e-7 as well.
  const double point = std::max(MvGeContext::gTol.equalPoint(), kRounding * reach);
  double shortest = std::numeric_limits<double>::infinity();
  for (const double size : sizes) {
    if (size > point) shortest = std::min(shortest, size);
  }
  // Without any usable size `shortest` stays infinite, the quotient is 0 and the host's own vector
  // tolerance holds.
  return {point, std::max(MvGeContext::gTol.equalVector(), point / shortest)};
}

MvGeLineSeg2d chordOf(const MvGeCurve2d& curve) {
  MvGePoint2d start, end;
  curve.hasStartPoint(start);
  curve.hasEndPoint(end);
  return {start, end};
}

bool crossEachOther(const MvGeCurve2d& a, const MvGeCurve2d& b) {
  const MvGeCurveCurveInt2d meetings(a, b);
  // One meeting is harmless where both curves end. (0,0)-(1,0) and (1,0)-(1,1) share an end and do
  // not cross, but (0,0)-(2,0) and (1,0)-(1,1) do, as (1,0) ends only the second.
  if (meetings.numIntPoints() != 1) return meetings.numIntPoints() > 1;
  const auto endsThere = [&](const MvGeLineSeg2d& chord) {
    const MvGeTol tolerance = uniformGeTol(kBoundaryTolerance);
    return meetings.intPoint(0).isEqualTo(chord.startPoint(), tolerance) ||
           meetings.intPoint(0).isEqualTo(chord.endPoint(), tolerance);
  };
  MvGePoint2d crossing;
  return chordOf(a).intersectWith(chordOf(b), crossing) && !(endsThere(chordOf(a)) && endsThere(chordOf(b)));
}

}  // namespace

bool isValidRegionBoundary(const MvDbEntity* entity) {
  if (!entity) return false;
  if (const auto shape = MvDbQuadrilateral::cast(entity)) return isPolygon(*shape);
  if (!MvDbCurve::cast(entity) || MvDbSpline::cast(entity)) return true;

  MvDbExtents box;
  // The scope lasts until the return, so both checks below run under the tolerance chosen for the
  // size of this entity.
  const ResabsScope scope(entity->getGeomExtents(box) == Mvad::eOk
                              ? toleranceForExtents(box.minPoint(), box.maxPoint(), kBoundaryTolerance)
                              : kBoundaryTolerance);
  return planarityOf(*entity) != MvDb::kNonPlanar && checkSweepCurve(entity, false) == Mvad::eOk;
}

bool findCommonPlane(const MvDbEntityArray& entities, MvGePlane& plane) {
  std::vector<MvGePlane> planes;
  std::vector<MvGeLine3d> lines;
  for (const MvDbEntityPtr& entity : entities) {
    MvGePlane own;
    const MvDb::Planarity planarity = entity ? planarityOf(*entity, &own) : MvDb::kNonPlanar;
    if (planarity == MvDb::kPlanar) planes.push_back(own);
    if (const auto line = MvDbLine::cast(entity); line && planarity == MvDb::kLinear)
      lines.emplace_back(line->startPoint(), line->endPoint());
  }
  const MvGeTol tolerance = commonPlaneTolerance(entities);
  // Comparing neighbours is enough: each line is either the same line as the one before it or
  // spans a plane with it that joins the list.
  for (size_t i = 1; i < lines.size(); ++i) {
    if (!appendSpannedPlane(lines[i], lines[i - 1], tolerance, planes)) return false;
  }

  const MvGeTol coplanar(tolerance.equalPoint(), std::max(tolerance.equalVector(), 1e-8));
  const auto differ = [&](const MvGePlane& before, const MvGePlane& next) {
    return !next.isCoplanarTo(before, coplanar);
  };
  if (std::ranges::adjacent_find(planes, differ) != planes.end()) return false;
  if (!planes.empty()) {
    // The first line stands for all: the others are the same line or lie in planes already found
    // to agree with this one.
    if (!lines.empty() && !planes.front().isOn(lines.front(), tolerance)) return false;
    plane = planes.front();
  } else if (!lines.empty()) {
    plane.set(lines.front().pointOnLine(), lines.front().direction());
  }
  return true;
}

MvDbExtents extentsOf(const MvDbEntityArray& entities) {
  MvDbExtents all;
  for (const MvDbEntityPtr& entity : entities) {
    MvDbExtents box;
    if (!entity || entity->getGeomExtents(box) != Mvad::eOk || box.isEmpty()) continue;
    all.addPoint(box.minPoint());
    all.addPoint(box.maxPoint());
  }
  return all;
}

double regionTolerance(const MvGePoint3d& low, const MvGePoint3d& high) {
  constexpr double kFinest = 1e-10;
  constexpr double kShareOfSize = 1e-3;
  const double size = low.distanceTo(high);
  double reach = size;
  for (int axis = 0; axis < 3; ++axis) reach = std::max({reach, std::abs(low[axis]), std::abs(high[axis])});
  // A size of 1e-5 gives 1e-8, and from 1e-3 upwards the result is 1e-6. A reach of 1e9 then
  // raises it to 1e-5. Boxes with infinite or NaN coordinates get 1e-6.
  const double fine = std::clamp(kShareOfSize * size, kFinest, kBoundaryTolerance);
  return std::isfinite(reach) ? std::max(fine, kRounding * reach) : kBoundaryTolerance;
}

double regionTolerance(const MvDbExtents& box) {
  return box.isEmpty() ? kBoundaryTolerance : regionTolerance(box.minPoint(), box.maxPoint());
}

bool curves2dCross(const MvGeCurve2dPtrArray& curves) {
  for (size_t i = 0; i < curves.size(); ++i) {
    const MvGeCurve2d& curve = *curves[i];
    // Only NURBS curves are tested against themselves; the inner loop starts at i + 1, so each
    // pair is tested once.
    if (curve.type() == MvGe::kNurbCurve2d && MvGeCurveCurveInt2d(curve, curve).numIntPoints() > 0) return true;
    for (size_t j = i + 1; j < curves.size(); ++j) {
      if (crossEachOther(curve, *curves[j])) return true;
    }
  }
  return false;
}
