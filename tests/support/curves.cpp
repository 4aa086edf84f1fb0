/*
 * Builds curve entities for tests and, from them, regions, and measures how far a condition holds
 * along curves. Builders hand back new entities that belong to no database here; newRectangle goes
 * through newPolyline, and newRegion through regionOf. A step whose status is checked throws on
 * failure, so a test doesn't go on with a half-made shape. runsWhere changes nothing: it walks
 * each curve by arc length and adds up the samples that pass.
 */
#include "support/curves.h"

#include <algorithm>
#include <utility>

#include "mv/db/curve.h"
#include "mv/db/modeler_creator.h"
#include "mv/ge/curve.h"
#include "mv/rx/error.h"

namespace {

// Serves both flat polyline classes, which need the same calls. Each vertex keeps its own bulge,
// and an empty list gives a polyline without vertices.
template <class Polyline>
MvSmartPtr<Polyline> planarPolyline(const std::vector<PolylineVertex>& vertices, bool closed) {
  const MvSmartPtr<Polyline> polyline = Polyline::createObject();
  for (const PolylineVertex& vertex : vertices) polyline->appendVertex({vertex.x, vertex.y}, vertex.bulge);
  polyline->setClosed(closed);
  return polyline;
}

}  // namespace

MvSmartPtr<MvDbLine> newLine(const MvGePoint3d& start, const MvGePoint3d& end) {
  return MvDbLine::createObject(start, end);
}

MvSmartPtr<MvDbCircle> newCircle(double radius, const MvGePoint3d& centre) {
  return MvDbCircle::createObject(centre, MvGeVector3d::kZAxis, radius);
}

MvSmartPtr<MvDbArc> newArc(double radius, double startAngle, double endAngle, const MvGePoint3d& centre) {
  return MvDbArc::createObject(centre, MvGeVector3d::kZAxis, radius, startAngle, endAngle);
}

// The minor axis is passed as a ratio, so major must not be zero: a major of 4 with a minor of 2
// gives 0.5.
MvSmartPtr<MvDbEllipse> newEllipse(double major, double minor, double startAngle, double endAngle) {
  return MvDbEllipse::createObject(MvGePoint3d::kOrigin, MvGeVector3d::kZAxis, MvGeVector3d(major, 0, 0), minor / major,
                                   startAngle, endAngle);
}

MvSmartPtr<MvDbPolyline> newPolyline(const std::vector<PolylineVertex>& vertices, bool closed) {
  return planarPolyline<MvDbPolyline>(vertices, closed);
}

MvSmartPtr<MvDb2dPolyline> new2dPolyline(const std::vector<PolylineVertex>& vertices, bool closed) {
  return planarPolyline<MvDb2dPolyline>(vertices, closed);
}

MvSmartPtr<MvDb3dPolyline> new3dPolyline(const MvGePoint3dArray& points, bool closed) {
  const MvSmartPtr<MvDb3dPolyline> polyline = MvDb3dPolyline::createObject();
  for (const MvGePoint3d& point : points) polyline->appendVertex(point);
  polyline->setClosed(closed);
  return polyline;
}

// Counter-clockwise only while x0 < x1 and y0 < y1; swapping one pair reverses the direction. The
// bulges stay at zero, so the sides are straight.
MvSmartPtr<MvDbPolyline> newRectangle(double x0, double y0, double x1, double y1) {
  return newPolyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true);
}

// Needs at least degree + 1 control points: fewer leave no span between the clamped ends, and an
// empty array has no front to compare.
MvSmartPtr<MvDbSpline> newSpline(const MvGePoint3dArray& controlPoints, int degree) {
  const int count = static_cast<int>(controlPoints.size());
  MvDoubleArray knots;
  // Gives count + degree + 1 knots, with the end values repeated degree + 1 times. Five points of
  // degree 3 give 0 0 0 0 1 2 2 2 2.
  for (int i = 0; i <= count + degree; ++i) knots.push_back(std::clamp(i - degree, 0, count - degree));
  const MvSmartPtr<MvDbSpline> spline = MvDbSpline::createObject();
  const bool closed = controlPoints.front() == controlPoints.back();
  throwOnFailure(spline->setNurbsData(degree, false, closed, false, controlPoints, knots, {}, 0, 1e-9));
  return spline;
}

// Both radii are equal, so the helix keeps its distance from the axis. The dimensions are set
// before createHelix, which is the call whose status is checked.
MvSmartPtr<MvDbHelix> newHelix(double radius, double height, double turns) {
  const MvSmartPtr<MvDbHelix> helix = MvDbHelix::createObject();
  helix->setBaseRadius(radius);
  helix->setTopRadius(radius);
  helix->setHeight(height);
  helix->setTurns(turns);
  throwOnFailure(helix->createHelix());
  return helix;
}

MvDbEntityArray linesAround(const MvGePoint3dArray& corners) {
  MvDbEntityArray lines;
  // The remainder wraps the last corner round to the first: of four corners, number 3 joins number
  // 0. No corners give no lines.
  for (size_t i = 0; i < corners.size(); ++i) lines.push_back(newLine(corners[i], corners[(i + 1) % corners.size()]));
  return lines;
}

MvGeMatrix3d tiltedPlacement() {
  // The right factor acts first, so the rotation is about the origin and the translation doesn't
  // get rotated.
  return MvGeMatrix3d::translation({7, -3, 11}) * MvGeMatrix3d::rotation(0.9, {1, 2, 3});
}

// Whoever else holds the entity sees it move as well; PlacedTest::put therefore passes a clone.
MvDbEntityPtr placed(const MvDbEntityPtr& entity, const MvGeMatrix3d& matrix) {
  throwOnFailure(entity->transformBy(matrix));
  return entity;
}

Geometry regionOf(const MvDbEntityArray& curves, bool splitAtIntersections) {
  Geometry region;
  throwOnFailure(geometryCreator()->createRegion(curves, region, splitAtIntersections));
  return region;
}

MvDbRegionPtr newRegion(const MvDbEntityArray& curves) { return entityOf<MvDbRegion>(regionOf(curves)); }

// Each sample that holds counts for one whole step, so the totals are estimates. A curve of length
// 10 with spacing 0.5 and margin 1 is sampled from 1 to 9, which makes 17 samples and a total of
// at most 8.5.
SampledRuns runsWhere(const MvDbEntityArray& curves, double spacing, double margin,
                      const std::function<bool(const MvGePoint3d&)>& holds) {
  SampledRuns runs;
  for (const MvDbEntityPtr& entity : curves) {
    // The cast is to a reference, so an entity that is not a curve throws instead of being
    // skipped.
    const std::unique_ptr<MvGeCurve3d> curve = dynamic_cast<const MvDbCurve&>(*entity).getMvGeCurve();
    const double length = curve->length();
    // Rounding down can make steps longer than the spacing: length 10 and spacing 3 give three
    // steps of 3.33. At least two steps keep a sample at the middle of a short curve.
    const int steps = std::max(2, static_cast<int>(length / spacing));
    // Started afresh for each curve, so a run never continues from one curve into the next.
    double run = 0, reached = 0, param = curve->startParam();
    for (int i = 0; i <= steps; ++i) {
      const double along = length * i / steps;
      // Skipped samples leave the run, the parameter and the length reached as they were; the
      // first kept sample is measured from the curve's start.
      if (along < margin || along > length - margin) continue;
      // Measured on from the last sample, so that each step measures a short piece of the curve.
      param = curve->paramAtLength(param, along - std::exchange(reached, along));
      const bool held = holds(curve->evalPoint(param));
      run = held ? run + length / steps : 0;
      runs.total += held ? length / steps : 0;
      runs.longest = std::max(runs.longest, run);
    }
  }
  return runs;
}
